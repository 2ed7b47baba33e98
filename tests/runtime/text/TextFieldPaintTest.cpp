// Drawing of text fields into a cairo image: text, background, border, selection and caret.
#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>

#include "runtime/core/Clock.h"
#include "runtime/display/TextField.h"
#include "runtime/text/TextFieldTestUtil.h"

namespace rt {
namespace {

constexpr std::uint32_t kFocusedBlue = 0x3875D7;
constexpr std::uint32_t kIdleGrey = 0xC8C8C8;

// A white image that a field paints itself into at an offset.
class Canvas {
public:
    Canvas(int w, int h) : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr_(cairo_create(surface_)) {
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_paint(cr_);
    }
    ~Canvas() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    void paint(const TextField& f, double x, double y) {
        cairo_save(cr_);
        cairo_translate(cr_, x, y);
        f.paintContent(cr_);
        cairo_restore(cr_);
        cairo_surface_flush(surface_);
    }
    std::uint32_t rgb(int x, int y) const {
        auto* data = cairo_image_surface_get_data(surface_);
        int stride = cairo_image_surface_get_stride(surface_);
        return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF;
    }
    // Pixels in [x0,x1) x [y0,y1) whose every channel is below `limit`.
    int darkPixels(int x0, int y0, int x1, int y1, std::uint32_t limit = 110) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                std::uint32_t c = rgb(x, y);
                if (((c >> 16) & 0xFF) < limit && ((c >> 8) & 0xFF) < limit && (c & 0xFF) < limit) ++n;
            }
        return n;
    }
    // Pixels in [x0,x1) x [y0,y1) of exactly this colour.
    int count(int x0, int y0, int x1, int y1, std::uint32_t color) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += rgb(x, y) == color;
        return n;
    }
    void save(const char* path) { cairo_surface_write_to_png(surface_, path); }

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

TEST(TextFieldPaint, TextIsDarkWhereItStandsAndNowhereElse) {
    Canvas canvas(320, 140);
    TextField f;
    f.setBoxSize(300, 30);
    f.setText("Уровень 12 — сыр");
    canvas.paint(f, 10, 10);
    int textRight = 10 + 2 + static_cast<int>(f.textWidth()) + 1;
    int textBottom = 10 + 2 + static_cast<int>(f.textHeight()) + 1;
    EXPECT_GT(canvas.darkPixels(12, 12, textRight, textBottom), 60);
    EXPECT_EQ(canvas.darkPixels(textRight + 1, 10, 320, 40), 0);
    EXPECT_EQ(canvas.darkPixels(0, textBottom + 1, 320, 45), 0);

    // Coloured text, a background and a border.
    TextField g;
    g.setBoxSize(200, 40);
    g.setBackground(true);
    g.setBackgroundColor(0x00FF00);
    g.setBorder(true);
    g.setBorderColor(0xFF0000);
    g.setTextColor(0x0000FF);
    g.setText("blue");
    canvas.paint(g, 10, 60);
    EXPECT_EQ(canvas.rgb(10, 60), 0xFF0000u);    // border corner
    EXPECT_EQ(canvas.rgb(209, 99), 0xFF0000u);   // the opposite corner
    EXPECT_EQ(canvas.rgb(150, 80), 0x00FF00u);   // background past the text
    EXPECT_EQ(canvas.rgb(211, 80), 0xFFFFFFu);   // nothing outside the box
    int blue = 0;
    for (int y = 62; y < 62 + g.textHeight(); ++y)
        for (int x = 12; x < 12 + g.textWidth(); ++x) {
            std::uint32_t c = canvas.rgb(x, y);
            if ((c & 0xFF) > 150 && ((c >> 8) & 0xFF) < 120) ++blue;
        }
    EXPECT_GT(blue, 15);

    // Text beyond the box is cut at the box.
    TextField h;
    h.setBoxSize(40, 20);
    h.setText("a text much wider than its box");
    canvas.paint(h, 10, 110);
    EXPECT_GT(canvas.darkPixels(10, 110, 50, 130), 20);
    EXPECT_EQ(canvas.darkPixels(51, 105, 320, 140), 0);
    canvas.save("text_paint.png");
}

TEST(TextFieldPaint, SelectionAndCaretShowWhenFocused) {
    Clock::setMode(Clock::Mode::Manual);
    Clock::reset();
    Canvas canvas(220, 100);
    auto f = testing::inputField("selected text");
    f->setBoxSize(200, 24);
    f->setSelection(0, 8);
    canvas.paint(*f, 0, 0);
    // The highlight is blue behind the selected letters, the rest of the text stays dark.
    const int textRight = 2 + static_cast<int>(f->textWidth()) + 1;
    const int selEnd = 2 + static_cast<int>(f->textWidth() * 8 / 13);
    EXPECT_GT(canvas.count(2, 2, selEnd - 2, 20, kFocusedBlue), 100);
    EXPECT_EQ(canvas.count(selEnd + 2, 0, 220, 24, kFocusedBlue), 0);
    EXPECT_GT(canvas.darkPixels(selEnd + 4, 2, textRight, 20), 15);
    EXPECT_LT(canvas.darkPixels(2, 2, selEnd - 2, 20), 5);  // selected letters turn white

    // Without focus the selection is hidden unless asked for, then drawn grey.
    auto g = testing::inputField("kept");
    g->setBoxSize(200, 24);
    g->setSelection(0, 4);
    g->focusChanged(false);
    canvas.paint(*g, 0, 30);
    EXPECT_EQ(canvas.count(0, 30, 220, 54, kIdleGrey), 0);
    g->setAlwaysShowSelection(true);
    canvas.paint(*g, 0, 30);
    EXPECT_GT(canvas.count(0, 30, 220, 54, kIdleGrey), 60);
    EXPECT_GT(canvas.darkPixels(2, 32, 2 + static_cast<int>(g->textWidth()), 50), 15);

    // An empty focused input field shows a caret at its start, and blinks it away.
    auto e = testing::inputField("");
    e->setBoxSize(100, 24);
    e->contentVersion();
    canvas.paint(*e, 0, 60);
    EXPECT_GT(canvas.darkPixels(2, 62, 3, 76), 8);
    Canvas later(220, 100);
    Clock::advance(600);
    e->contentVersion();
    later.paint(*e, 0, 60);
    EXPECT_EQ(later.darkPixels(0, 60, 100, 84), 0);
    canvas.save("text_selection.png");
}

}  // namespace
}  // namespace rt
