/*
 * Runs the title's version check against loopback HTTP servers and follows it from download to
 * popup. Each test fills in the setup, opens the title and runs a few frames; the fixture waits
 * for the download before each frame, so the answer has arrived when the results are checked. The
 * store page's version is weighed against the installed one, and only a higher store version shows
 * the popup. Other tests cover pages that cannot be used, refused addresses, the popup's buttons
 * and leaving during a download.
 */
#include <gtest/gtest.h>

#include <future>
#include <string>

#include "loopback_servers.h"
#include "title_fixture.h"

namespace {

using engine::LogLevel;
using services_test::LoopbackHttpServer;
using services_test::TitleTest;

// A store page as a store might lay it out: the version sits right after a tag's ">".
std::string StorePage(const std::string& versionCell) {
  // The version is preceded directly by ">" and followed by more markup. Cases that put a blank in
  // front of it or leave out the rest of the page rely on this layout.
  return "<html><body><div class=\"title\">Formicary 개미</div>"
         "<div class=\"label\">Current Version</div><span class=\"value\">" +
         versionCell + "</span><div class=\"label\">Requires Android</div></body></html>";
}

class VersionCheckTest : public TitleTest {};

TEST_F(VersionCheckTest, ComparesInstalledVersionWithTheStorePage) {
  struct Case {
    std::string installed;
    std::string storeCell;
    bool popup;
    std::string line;  // the warning line written, "" for none
  };
  const Case cases[] = {
      {"0.0.1.5", "0.0.1.6", true, "false : 16 : 15"},
      {"0.0.1.6", "0.0.1.6", false, "true : 16 : 16"},
      {"0.0.1.6", "0.0.1.5", false, "true : 15 : 16"},
      // Parts above 9 weigh by the same factors: 0.0.1.10 is 20, as much as 0.0.2.0.
      {"0.0.1.10", "0.0.2.0 ", false, "true : 20 : 20"},
      {"0.0.1.10", "0.0.1.11", true, "false : 21 : 20"},
      {"0.0.1.9", " 0.0.2.0", false, ""},  // the ">" is not where the rule looks
      {"0.1.0", "0.0.1.6", false, ""},     // an installed version of three parts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.installed + " vs " + c.storeCell);
    engine::Log::ClearRecent();
    // The server has to exist before its address can go into the setup, and the setup has to be
    // complete before OpenTitle builds the scene. Later cases reload only the title.
    LoopbackHttpServer server(LoopbackHttpServer::Page(StorePage(c.storeCell)));
    setup.url = server.Url();
    setup.installedVersion = c.installed;
    OpenTitle();
    Frames(4);
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(check->versionText->text, "v" + c.installed);
    EXPECT_EQ(PopupShown(), c.popup);
    if (c.popup) {
      EXPECT_EQ(check->popupVersionCheckerText->text, services_test::kOldVersionText);
    }
    // The separator picks out the comparison line from other warnings; no such line means the
    // versions were never compared.
    const auto compared = Lines(LogLevel::Warning, " : ");
    if (c.line.empty()) {
      EXPECT_TRUE(compared.empty());
    } else {
      ASSERT_EQ(compared.size(), 1u);
      EXPECT_EQ(compared[0], c.line);
    }
  }
}

TEST_F(VersionCheckTest, UnreadablePagesAndFailedDownloadsEndQuietly) {
  struct Case {
    std::string name;
    std::string response;
    std::string warning;  // part of the warning logged; "" when the page is read but not used
  };
  const std::string bigBody(std::size_t{1} << 20, 'x');
  const Case cases[] = {
      {"no version on the page", LoopbackHttpServer::Page(StorePage("soon")), ""},
      {"page ends after the version", LoopbackHttpServer::Page("<b>0.0.1.6"), ""},
      {"version at the very start", LoopbackHttpServer::Page("0.0.1.6</b>" + bigBody.substr(0, 40)),
       ""},
      {"cut off in transfer",
       "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\nConnection: close\r\n\r\n" +
           StorePage("0.0.1.6"),
       "transfer closed"},
      {"over the cap with its length", LoopbackHttpServer::Page(StorePage("0.0.1.6") + bigBody),
       "larger than 1048576 bytes"},
      {"over the cap without a length",
       "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + StorePage("0.0.1.6") + bigBody,
       "larger than 1048576 bytes"},
      {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
       "404"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::ClearRecent();
    LoopbackHttpServer server(c.response);
    setup.url = server.Url();
    OpenTitle();
    Frames(4);
    EXPECT_EQ(server.requests(), 1);
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(Lines(LogLevel::Warning, " : 15").empty());
    EXPECT_TRUE(Lines(LogLevel::Error).empty());
    EXPECT_TRUE(Lines(LogLevel::Exception).empty());
    if (!c.warning.empty()) {
      EXPECT_EQ(Lines(LogLevel::Warning, c.warning).size(), 1u);
    }
  }
}

TEST_F(VersionCheckTest, APageOfExactlyTheCapIsRead) {
  std::string body = StorePage("0.0.1.6");
  // Blanks fill the body to exactly 1048576 bytes. The headers come on top of that and the page is
  // still read, so the limit is inclusive and applies to the body alone.
  body.resize(std::size_t{1} << 20, ' ');
  LoopbackHttpServer server(LoopbackHttpServer::Page(body));
  setup.url = server.Url();
  OpenTitle();
  Frames(4);
  EXPECT_TRUE(PopupShown());
}

TEST_F(VersionCheckTest, NoServerLogsTheErrorAndShowsNothing) {
  setup.url = "http://127.0.0.1:" + std::to_string(services_test::ClosedLoopbackPort()) + "/store";
  OpenTitle();
  Frames(4);
  EXPECT_FALSE(PopupShown());
  const auto warnings = Lines(LogLevel::Warning, "127.0.0.1");
  ASSERT_EQ(warnings.size(), 1u);
  // Leaving out the first letter matches both "Connect" and "connect".
  EXPECT_NE(warnings[0].find("onnect"), std::string::npos) << warnings[0];
}

TEST_F(VersionCheckTest, WithoutAnAddressTheCheckIsOff) {
  // The fixture leaves the address empty. The installed version is still shown, as it needs no
  // download.
  OpenTitle();
  Frames(2);
  EXPECT_EQ(check->versionText->text, "v0.0.1.5");
  EXPECT_TRUE(Logged("store version check is off"));
  EXPECT_FALSE(PopupShown());
}

TEST_F(VersionCheckTest, OnlyHttpsLeavesTheMachine) {
  // Without the test policy even the loopback server is refused, and never asked.
  LoopbackHttpServer server(LoopbackHttpServer::Page(StorePage("0.0.1.6")));
  setup.url = server.Url();
  setup.downloadPolicy.allowLoopbackHttp = false;
  OpenTitle();
  Frames(4);
  // The server counts connections, not complete requests, so zero proves that it was not even
  // contacted.
  EXPECT_EQ(server.requests(), 0);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(Lines(LogLevel::Warning, "must be an https address").size(), 1u);

  services::DownloadPolicy loopbackOnly;
  loopbackOnly.allowLoopbackHttp = true;
  const services::DownloadPolicy shipped;
  struct Case {
    std::string url;
    const services::DownloadPolicy* policy;
    bool allowed;
  };
  const Case cases[] = {
      {"https://store.example/details?id=formicary", &shipped, true},
      {"HTTPS://store.example/", &shipped, true},
      {"http://store.example/", &shipped, false},
      {"http://127.0.0.1:8080/", &shipped, false},
      {"http://127.0.0.1:8080/", &loopbackOnly, true},
      {"http://localhost:8080/", &loopbackOnly, false},
      {"http://store.example/", &loopbackOnly, false},
      {"ftp://store.example/", &loopbackOnly, false},
      {"file:///etc/passwd", &loopbackOnly, false},
      {"", &shipped, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(!services::CheckPageAddress(c.url, *c.policy).has_value(), c.allowed) << c.url;
}

TEST_F(VersionCheckTest, PopupButtonsHideItAndOpenTheirLinks) {
  struct Case {
    std::string binding;
    std::string caption;
    std::vector<std::string> opened;
  };
  const Case cases[] = {
      {"VersionCheck.GoStore", "Update", {"https://store.example/formicary"}},
      {"VersionCheck.GoNewGame", "Our other game", {"https://store.example/second"}},
      {"VersionCheck.CancelUpdate", "Later", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binding);
    // The opener is shared by all cases, so links from the previous one must be cleared.
    opener->opened.clear();
    LoopbackHttpServer server(LoopbackHttpServer::Page(StorePage("0.0.1.6")));
    setup.url = server.Url();
    OpenTitle();
    EXPECT_EQ(runtime.FindButton(c.binding), nullptr);  // hidden with the popup
    Frames(4);
    ASSERT_TRUE(PopupShown());
    engine::Button* button = runtime.FindButton(c.binding);
    ASSERT_NE(button, nullptr);
    EXPECT_GE(button->size.x, 88);
    EXPECT_GE(button->size.y, 88);
    const auto* caption = button->gameObject().GetComponentInChildren<engine::Label>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, c.caption);
    // A tap on the button reaches it through the popup's backdrop.
    const engine::Rect rect = button->CanvasRect();
    EXPECT_EQ(runtime.HitTest({rect.x, rect.y}), button);
    button->Tap();
    EXPECT_FALSE(PopupShown());
    // Cancelling hides the popup like the other two buttons but must leave this list empty.
    EXPECT_EQ(opener->opened, c.opened);
  }
}

TEST_F(VersionCheckTest, AnUnsetStoreLinkOpensNothing) {
  setup.storeLink.clear();
  LoopbackHttpServer server(LoopbackHttpServer::Page(StorePage("0.0.1.6")));
  setup.url = server.Url();
  OpenTitle();
  Frames(4);
  ASSERT_TRUE(PopupShown());
  // The popup closes even though there is no link to open.
  check->GoStore();
  EXPECT_FALSE(PopupShown());
  EXPECT_TRUE(opener->opened.empty());
  EXPECT_TRUE(Logged("no store link is set"));
}

TEST_F(VersionCheckTest, LeavingTheTitleAbortsTheDownload) {
  // Made before the server, so they outlive its thread.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<void> asked;
  LoopbackHttpServer server(LoopbackHttpServer::Page(StorePage("0.0.1.6")));
  // The server thread is already accepting, but no client knows its address yet, so the hook can
  // still be set without a race. It may run only once, since a second set_value on the same
  // promise throws.
  server.beforeAnswer = [&] {
    asked.set_value();
    released.wait();
  };
  setup.url = server.Url();
  // With a short limit the download could end by itself and look like a successful abort.
  setup.downloadPolicy.totalTimeoutMs = 120000;
  OpenTitle();
  // The request is at the server, which holds its answer back.
  EXPECT_EQ(asked.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
  // The scene changes with the next frame. That frame is run directly, because the fixture's
  // Frames would first wait up to 20 seconds for the download that is being held back.
  runtime.LoadScene("elsewhere");
  const auto before = std::chrono::steady_clock::now();
  runtime.Frame(kFrame);  // the title ends: its download is aborted and its worker joined
  const auto took = std::chrono::steady_clock::now() - before;
  // The answer is released only after the time is taken, so the abort cannot have profited from
  // it. It also frees the server thread, which the destructor joins.
  release.set_value();
  EXPECT_EQ(runtime.SceneName(), "elsewhere");
  // Aborting does not wait for the server, nor for the two-minute time-out.
  EXPECT_LT(took, std::chrono::seconds(10));
  // These frames give a late answer the chance to surface; none may be compared or raise an
  // exception.
  for (int i = 0; i < 4; ++i) runtime.Frame(kFrame);
  EXPECT_TRUE(Lines(LogLevel::Warning, " : ").empty());
  EXPECT_TRUE(Lines(LogLevel::Exception).empty());
}

}  // namespace
