// tests/desktop/gui/gui_page_navigator_test.cpp - placeholder
