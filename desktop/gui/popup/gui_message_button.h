// desktop/gui/popup/gui_message_button.h - the replaceable factory of message-window buttons and its default.
#pragma once

class GUIButton;

// () → a new button; the caller gets its one reference.
using GUIMessageButtonFactory = GUIButton* (*)();

// Makes every message-window button; the shell puts its own in place at start-up. GUI thread only.
extern GUIMessageButtonFactory messageButtonFactory;

// A red nine-part button with a black label in the default GUI font, margins 8.
GUIButton* defaultMessageButton();
