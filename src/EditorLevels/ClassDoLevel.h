#pragma once
// Conversion between the level on the editor's canvas and the level document.
//
// The level clip is a plain container holding three layer containers, found by their text property
// `ownName`: the background layer "contFon" (the background clip), the body layer "contTela" (one art
// clip per body, the first document body at the bottom) and the front layer "contPerednik" (empty
// in the editor). The clip carries the level's `jopa` attributes `nameLevel`, `numberLevel`,
// `nickLevel`, `fon`, `alphaKonstruktor`, `xKonstruktor`, `yKonstruktor` and `selectedType` as text
// properties; the canvas offset (`xL`, `yL`) is the position of the clip's parent, the canvas.
//
// A body clip is an instance of the game library's art class of the body's name. Its position,
// rotation and scale carry the geometry (a mirrored body has a negative horizontal scale); its seven
// optional values are properties (see BodyValue).
//
// Documents come from players (pasted, imported, shared), so the reader never trusts them: a body
// whose position is no usable number is skipped, a size that is missing, not above 0, not a number
// or larger than kMaxSize keeps the art's own size on that axis, a rotation that is no number reads
// as 0; each is traced. Nothing unusable reaches the canvas, and so none reaches a document the
// editor writes.
#include <memory>
#include <optional>
#include <string>

#include "runtime/display/Sprite.h"
#include "runtime/services/XmlDocument.h"

class ClassDoLevel {
public:
    static constexpr const char* CONT_FON = "contFon";
    static constexpr const char* CONT_TELA = "contTela";
    static constexpr const char* CONT_PEREDNIK = "contPerednik";
    // The level properties the clip carries, as their `jopa` attributes are named.
    static constexpr std::array<const char*, 8> kLevelProperties = {
        "nameLevel", "numberLevel", "nickLevel", "fon", "alphaKonstruktor", "xKonstruktor", "yKonstruktor", "selectedType"};
    // Largest position and size the reader takes, in pixels.
    static constexpr double kMaxPosition = 100000;
    static constexpr double kMaxSize = 5000;

    // What the reader gives: the new level clip, and the document's last `setting` (as the root of
    // a document of its own) or nothing.
    struct ReadLevel {
        std::shared_ptr<rt::Sprite> levelClip;
        std::optional<rt::XmlDocument> setting;
    };

    ClassDoLevel();

    // A new level document from the level clip and the panel's `core` element (the root of `core`).
    rt::XmlDocument makeStrLevelFromMovie(const rt::DisplayObjectContainer& levelClip, const rt::XmlElement& core);
    // The level of storage slot 0, or of the empty-level template when the slot is empty.
    ReadLevel makeMovieLevelFromStr();
    // The same for a given document (makeMovieLevelFromStr reads slot 0 through it).
    ReadLevel makeMovieLevelFromDocument(const rt::XmlDocument& document);
    // A new empty level clip with its three named layers; it becomes this converter's clip.
    std::shared_ptr<rt::Sprite> sreateShablonLevel();
    // The given clip's body and background layers become this converter's.
    void contOnLevel(const rt::DisplayObjectContainer& levelClip);

    // The first `jopa` of a document: its `numberLevel` as a number (0 when absent or empty, NaN for
    // a text that is no number), its `nameLevel` and `nickLevel` (empty when absent; nothing when the
    // root has no `jopa`).
    static double getNumLevel(const rt::XmlDocument& document);
    static std::optional<std::string> getNameLevel(const rt::XmlDocument& document);
    static std::optional<std::string> getNickLevel(const rt::XmlDocument& document);

    // The document read last (nothing before a read).
    const std::optional<rt::XmlDocument>& getStrLevel() const { return document_; }
    static rt::XmlDocument setLevelNameInStr(rt::XmlDocument document, const std::string& name);
    static rt::XmlDocument setNickNameInStr(rt::XmlDocument document, const std::string& nick);

    void destroy();

    // The empty-level template.
    static rt::XmlDocument emptyLevel();
    // A layer of a level clip by its `ownName`, or nullptr.
    static std::shared_ptr<rt::DisplayObjectContainer> layer(const rt::DisplayObjectContainer& levelClip, const std::string& ownName);
    // The text property `ownName` of an object ("" when it has none).
    static std::string ownName(const rt::DisplayObject& o);
    // Every descendant clip of a body stopped where it stands, and the body itself at frame 1 (or
    // where the art's frame-1 script sends it): the placement look, still as a picture.
    static void stillBody(rt::DisplayObject& body);

private:
    void readBody(const rt::XmlElement& e);

    std::shared_ptr<rt::Sprite> levelClip_;
    std::weak_ptr<rt::DisplayObjectContainer> bodyLayer_, fonLayer_;
    std::optional<rt::XmlDocument> document_;
};
