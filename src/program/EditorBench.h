#pragma once
// The editor's working surface on the stage of a running game: the canvas (ClassLevel) on the
// working level of storage slot 0 and the palette and property panel (ClassKonstructor), built and
// wired the way the editor screen builds and wires them, without its bar, dialogs and undo. Change
// reports write slot 0 and make 0 the last level, as the editor's do. It is the developer's way to
// work the canvas and the panel with the real pointer and keys: tests and the editorbench tool put
// it on a started GameSession (in place of its current screen) and drive it through the runtime's
// input queue.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/services/XmlDocument.h"

class GameSession;
class ClassDoLevel;
class ClassLevel;
class ClassKonstructor;

class EditorBench {
public:
    // The game must have started (GameSession::startUp); its current screen is closed.
    explicit EditorBench(GameSession& game);
    ~EditorBench();
    EditorBench(const EditorBench&) = delete;
    EditorBench& operator=(const EditorBench&) = delete;

    // Stores the document in slot 0 (none: slot 0 stays as it is, the empty template when empty)
    // and builds the canvas and the panel from it.
    void open(const std::optional<rt::XmlDocument>& document = std::nullopt);
    // Tears the surface down and builds it again from slot 0, as an undo or a load does.
    void rebuild();
    void close();

    ClassLevel* canvas() const { return canvas_.get(); }
    ClassKonstructor* panel() const { return panel_.get(); }
    // The container on the stage that holds canvas and panel (at the editor's place, y = deltaY).
    const std::shared_ptr<rt::Sprite>& surface() const { return surface_; }
    // The document of the canvas now, as the editor screen writes it.
    rt::XmlDocument document() const;
    // Every event of the canvas and the panel since the last clear, in order, by type.
    const std::vector<std::string>& reports() const { return reports_; }
    void clearReports() { reports_.clear(); }
    // How many change reports were taken (written to slot 0), and the document of the last.
    int changesTaken() const { return changesTaken_; }
    const std::optional<rt::XmlDocument>& lastTaken() const { return lastTaken_; }

private:
    void build();
    void tearDown();
    void fromCanvas(rt::Event& e);
    void fromPanel(rt::Event& e);
    void levelChange();

    GameSession& game_;
    std::shared_ptr<rt::Sprite> surface_;
    std::unique_ptr<ClassDoLevel> codec_;
    std::shared_ptr<ClassLevel> canvas_;
    std::shared_ptr<ClassKonstructor> panel_;
    std::vector<std::string> reports_;
    int changesTaken_ = 0;
    std::optional<rt::XmlDocument> lastTaken_;
};
