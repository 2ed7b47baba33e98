/*
 * Puts one text field from the interface art on screen: it starts hidden, start fills and shows
 * it, and stop empties and hides it. Without the clip or the field, both calls do nothing and the
 * sprite stays empty.
 */
#include "src/StructureGame/InterfaceGame/ClassLevelMessage.h"

#include "runtime/display/TextField.h"
#include "src/StructureGame/ScreenArt.h"

ClassLevelMessage::ClassLevelMessage() {
    movieMessage = ScreenArt::interfaceClip("levelMessage");
    textFieldMessage = ScreenArt::child<rt::TextField>(movieMessage, "message");
    if (textFieldMessage) textFieldMessage->setVisible(false);
    if (movieMessage) addChild(movieMessage);
}

void ClassLevelMessage::start(const std::string& text) {
    if (!textFieldMessage) return;
    textFieldMessage->setText(text);
    textFieldMessage->setVisible(true);
}

void ClassLevelMessage::stop() {
    if (!textFieldMessage) return;
    textFieldMessage->setText("");
    textFieldMessage->setVisible(false);
}

void ClassLevelMessage::destroy() { ScreenArt::detach(movieMessage); }
