#pragma once

class MainWindow;
class WebView;

// Waits until the recorder's listener has joined the page `web` shows, so that what a test does
// next is heard; false when it did not within five seconds.
bool listenerJoined(WebView& web);

// Starts recording from the File menu, as the user does, and waits until the listener has joined
// the page on show.
bool startRecording(MainWindow& window);
