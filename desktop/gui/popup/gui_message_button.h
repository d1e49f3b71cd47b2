// desktop/gui/popup/gui_message_button.h - defaultMessageButton, the message-window button until the shell replaces the factory (messageButtonFactory, process_hooks.h).
#pragma once

class GUIButton;

// A red nine-part button with a black label in the default GUI font, margins 8.
GUIButton* defaultMessageButton();
