/*
 * Drives the title's sign-in chain with scripted services and checks its calls, its timing in game
 * time and its log lines. Game services are set up and asked to sign the player in; then the
 * identity token is read every two seconds, up to four times, and passed to the authentication
 * service. The fakes record what they are asked, while the test advances the chain frame by frame.
 * The authentication answer comes from a worker thread, so tests join it before they check the
 * result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "title_fixture.h"

namespace {

using services::AuthOutcome;
using services_test::TitleTest;

constexpr const char* kToken = "eyJhbGciOi.secret-identity-token";

/// Game services that answer as the test says and note what they were asked.
class ScriptedGameServices : public services::GameServices {
 public:
  explicit ScriptedGameServices(engine::Runtime& runtime) : runtime_(runtime) {}
  void Configure(const services::GameServicesConfig& c) override {
    config = c;
    calls.push_back("Configure");
  }
  void Initialize() override { calls.push_back("Initialize"); }
  void SetDebugLog(bool on) override { calls.push_back(on ? "DebugLogOn" : "DebugLogOff"); }
  void Activate() override { calls.push_back("Activate"); }
  bool IsAuthenticated() override { return signedIn; }
  // With a scripted answer, done runs before this call returns; otherwise it is kept in held for
  // the test to call later.
  void Authenticate(std::function<void(bool)> done) override {
    calls.push_back("Authenticate");
    if (answer)
      done(*answer);
    else
      held = std::move(done);
  }
  // Read k, counted from 0, gets tokens[k]. With tokens {"", kToken} the first read gives "", the
  // second kToken and a third "" again.
  std::string IdToken() override {
    readTimes.push_back(runtime_.clock().gameTime());
    const std::size_t read = readTimes.size() - 1;
    return read < tokens.size() ? tokens[read] : std::string();
  }

  bool signedIn = false;
  std::optional<bool> answer = true;  // none: the answer is held for the test to give
  std::function<void(bool)> held;
  std::vector<std::string> tokens;  // the token of each read; "" after the last
  services::GameServicesConfig config;
  // Token reads and signed-in queries leave no entry here, so exact comparisons cover only set-up
  // and sign-in requests.
  std::vector<std::string> calls;
  std::vector<double> readTimes;

 private:
  engine::Runtime& runtime_;
};

/// An authentication service that answers from another thread, as a real one would.
class ScriptedAuthService : public services::AuthService {
 public:
  explicit ScriptedAuthService(engine::Runtime& runtime) : runtime_(runtime) {}
  ~ScriptedAuthService() override {
    if (worker_.joinable()) worker_.join();
  }
  void SignInWithGameServicesToken(const std::string& idToken,
                                   std::function<void(AuthOutcome)> done) override {
    tokens.push_back(idToken);
    times.push_back(runtime_.clock().gameTime());
    // Assigning to a std::thread that is still joinable terminates the program, so the previous
    // worker is joined first. The outcome is copied into the lambda; changing the field later does
    // not alter an answer already under way.
    Join();
    worker_ = std::thread([done = std::move(done), outcome = outcome] { done(outcome); });
  }
  void Join() {
    if (worker_.joinable()) worker_.join();
  }
  AuthOutcome outcome = AuthOutcome::Completed;
  std::vector<std::string> tokens;
  std::vector<double> times;

 private:
  engine::Runtime& runtime_;
  std::thread worker_;
};

class SignInTest : public TitleTest {
 protected:
  // The base class with its runtime is built first, then the two services, so both exist here. The
  // title scene receives the setup when it is built, which is why tests adjust it before
  // OpenTitle.
  SignInTest() {
    setup.gameServices = games;
    setup.authService = auth;
  }
  // Adding 0.5 rounds to the nearest frame: 12 seconds give 720.5, cut to 720.
  void FramesFor(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  std::shared_ptr<ScriptedGameServices> games = std::make_shared<ScriptedGameServices>(runtime);
  std::shared_ptr<ScriptedAuthService> auth = std::make_shared<ScriptedAuthService>(runtime);
};

TEST_F(SignInTest, AnEmptyTokenIsReadFourTimesThenUsed) {
  OpenTitle();
  const double start = runtime.clock().gameTime();
  // The chain waits in game time: nothing is read while the game stands still.
  runtime.clock().timeScale = 0;
  Frames(600);
  EXPECT_TRUE(games->readTimes.empty());
  runtime.clock().timeScale = 1;
  // The fourth read is due at about 8 seconds; running on to 12 would reveal a fifth at 10.
  FramesFor(12);
  auth->Join();

  ASSERT_EQ(games->readTimes.size(), 4u);
  // Read n comes 2n seconds after the start, give or take the frame that hands over the
  // sign-in answer and the frame by which each wait overshoots.
  for (std::size_t i = 0; i < 4; ++i) {
    const double n = static_cast<double>(i + 1);
    const double after = games->readTimes[i] - start;
    // For the fourth read n is 4, so it must fall between 8 and 8 + 5/60, about 8.083 seconds. The
    // 1e-6 absorbs rounding in the summed frame times.
    EXPECT_GE(after, 2.0 * n);
    EXPECT_LE(after, 2.0 * n + (n + 1) / 60.0 + 1e-6);
  }
  ASSERT_EQ(auth->tokens.size(), 1u);
  EXPECT_EQ(auth->tokens[0], "");
  // Exact equality holds because both times come from the game clock within one frame: no further
  // wait follows the last read.
  EXPECT_EQ(auth->times[0], games->readTimes[3]);
  EXPECT_TRUE(Logged("KDX 로그인 성공"));
  EXPECT_TRUE(Logged("KDX coLogin 4"));
  EXPECT_TRUE(Logged("KDX authentication sign-in begins"));
}

TEST_F(SignInTest, ATokenEndsTheReadsAndNeverReachesTheLog) {
  games->tokens = {"", kToken};
  OpenTitle();
  FramesFor(12);
  auth->Join();
  EXPECT_EQ(games->readTimes.size(), 2u);
  ASSERT_EQ(auth->tokens.size(), 1u);
  EXPECT_EQ(auth->tokens[0], kToken);
  // The search is for the tail of the token, so a line that shows it with the head cut off fails
  // too.
  for (const auto& line : engine::Log::Recent())
    EXPECT_EQ(line.text.find("secret-identity-token"), std::string::npos) << line.text;
}

TEST_F(SignInTest, SetUpRunsAtEveryCallAndASignedInPlayerIsNotAskedAgain) {
  games->signedIn = true;
  OpenTitle();
  FramesFor(10);
  const std::vector<std::string> setUp = {"Configure", "Initialize", "DebugLogOn", "Activate"};
  EXPECT_EQ(games->calls, setUp);
  EXPECT_TRUE(games->config.requestEmail);
  EXPECT_TRUE(games->config.requestServerAuthCode);
  EXPECT_FALSE(games->config.forceRefresh);
  EXPECT_TRUE(games->config.requestIdToken);
  EXPECT_TRUE(games->readTimes.empty());
  EXPECT_TRUE(auth->tokens.empty());

  games->signedIn = false;
  // A second call repeats the whole set-up before it asks for a sign-in. No frame runs afterwards,
  // so the token reads stay out of this check.
  check->SocialLogin();
  std::vector<std::string> twice = setUp;
  twice.insert(twice.end(), setUp.begin(), setUp.end());
  twice.push_back("Authenticate");
  EXPECT_EQ(games->calls, twice);
}

TEST_F(SignInTest, AFailedSignInEndsTheChain) {
  games->answer = false;
  OpenTitle();
  // Ten seconds cover the moments at which all four reads would have come. The two log lines below
  // say "login failed" and "login succeeded".
  FramesFor(10);
  EXPECT_TRUE(Logged("KDX 로그인 실패"));
  EXPECT_FALSE(Logged("KDX 로그인 성공"));
  EXPECT_TRUE(games->readTimes.empty());
  EXPECT_TRUE(auth->tokens.empty());
}

TEST_F(SignInTest, EachAuthenticationOutcomeHasItsLine) {
  struct Case {
    AuthOutcome outcome;
    std::string line;  // "" for none
  };
  const Case cases[] = {{AuthOutcome::Cancelled, "KDX authentication sign-in was cancelled"},
                        {AuthOutcome::Failed, "KDX authentication sign-in failed"},
                        {AuthOutcome::Completed, ""}};
  auto outcomeLines = [] {
    std::vector<std::string> out;
    for (const auto& line : engine::Log::Recent())
      if (line.text.rfind("KDX authentication sign-in ", 0) == 0 &&
          line.text.find("begins") == std::string::npos)
        out.push_back(line.text);
    return out;
  };
  for (const Case& c : cases) {
    engine::Log::ClearRecent();
    auth->outcome = c.outcome;
    OpenTitle();
    // This goes straight to the authentication step. Each case runs the title for far less than
    // the two seconds before the chain's own first read, so that chain does not add a request.
    check->SignInWithIdToken(kToken);
    auth->Join();  // the service has answered on its own thread
    // The worker has finished, yet nothing is logged: the answer must wait for the main loop.
    EXPECT_TRUE(outcomeLines().empty());
    Frames(1);  // the answer is handled with the next frame
    const std::vector<std::string> expected =
        c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line};
    EXPECT_EQ(outcomeLines(), expected);
  }
}

TEST_F(SignInTest, AnAnswerAfterTheTitleIsGoneDoesNothing) {
  games->answer.reset();
  OpenTitle();
  runtime.LoadScene("elsewhere");
  Frames(1);
  ASSERT_TRUE(games->held);
  // Joining at once means the answer is given before the frames run. Those 300 frames are five
  // seconds, enough for a live chain to have read a token at two.
  std::thread([&] { games->held(true); }).join();
  Frames(300);
  EXPECT_FALSE(Logged("KDX 로그인 성공"));
  EXPECT_TRUE(games->readTimes.empty());
}

TEST_F(SignInTest, TheDesktopHasNoGameServices) {
  // These replace the scripted services that the fixture's constructor put in.
  setup.gameServices = std::make_shared<services::UnavailableGameServices>();
  setup.authService = std::make_shared<services::UnavailableAuthService>();
  OpenTitle();
  Frames(2);
  EXPECT_TRUE(Logged("game services are not available"));
  EXPECT_TRUE(Logged("KDX 로그인 실패"));
  EXPECT_TRUE(Logged("KDX 모바일일때"));
}

}  // namespace
