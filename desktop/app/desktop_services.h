// desktop/app/desktop_services.h - the platform services both desktop programs give the GUI alike.
#pragma once

// Fills the GUI's keyboard popup, clipboard, screen capture, share and share-selection
// entries with the desktop's own (desktop_text_input.h, xclip_clipboard.h,
// screen_capture.h, desktop_share.h, desktop_share_selection.h); the other entries stay as they are.
void appInstallDesktopServices();
