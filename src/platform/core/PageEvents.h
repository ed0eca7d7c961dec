#pragma once
// What the web page tells the game and asks of it. The page's script calls soulgate_page_hidden() when
// the page is hidden or unloaded (visibilitychange, pagehide) and soulgate_page_shown() when it is back:
// a hidden page barely gets frames, so the game cannot notice this itself in time to save. On the
// desktop nothing calls them; the window's own events do that job.
#include <functional>
#include <string>
#include <vector>

namespace sg::page {

// The handlers for the page going out of sight and coming back; empty functions remove them.
void setVisibilityHandlers(std::function<void()> hidden, std::function<void()> shown);
// What soulgate_page_dump() returns to the page: the world's state dump, read by the browser test.
void setDumpSource(std::function<std::string()> dump);
// Tells the page that a scene has started (the page takes a waiting new version of the game at the
// home screen). Does nothing outside a browser.
void sceneStarted(int buildIndex);
// Tells the page that the game's first frame is on screen (the page takes its loading screen away).
void firstFrameShown();
// Tells the page which asset files (relative to the assets folder) the next frame waits for, to fetch
// them first and show its loading bar; an empty list: the wait is over.
void waitForFiles(const std::vector<std::string>& files);

}  // namespace sg::page

extern "C" {
void soulgate_page_hidden();
void soulgate_page_shown();
// The text stays valid until the next call.
const char* soulgate_page_dump();
}
