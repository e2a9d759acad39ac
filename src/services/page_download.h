#pragma once
// Downloading a web page on a worker thread; the result comes back to the game thread.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/runtime.h"

namespace services {

/// What a page download may do.
struct DownloadPolicy {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 10000;
  std::size_t maxBytes = 1 << 20;
  /// Lets plain http through to 127.0.0.1 only (local test servers); never set in the game.
  bool allowLoopbackHttp = false;
  /// Trusts only the certificates in this file instead of the system's (tests); "" in the game.
  std::string caFile;
};

/// A finished download: the page text, or an error text.
struct PageResult {
  bool ok = false;
  std::string text;
  std::string error;
};

/// Why an address may not be fetched under the policy, or none when it may.
std::optional<std::string> CheckPageAddress(const std::string& url, const DownloadPolicy& policy);

/// Fetches one page on the calling thread: https with certificate checks, time-outs and the
/// size cap of the policy. `cancel` turning true aborts the transfer.
PageResult FetchPage(const std::string& url, const DownloadPolicy& policy,
                     const std::atomic<bool>& cancel);

/// One page download in flight. The worker thread posts its result to the runtime; `Done` and
/// `Result` are read on the game thread. Destroying it aborts the transfer and joins the worker.
class PageDownload {
 public:
  PageDownload(engine::Runtime& runtime, std::string url, DownloadPolicy policy);
  PageDownload(const PageDownload&) = delete;
  PageDownload& operator=(const PageDownload&) = delete;
  ~PageDownload();

  /// True once the result has reached the game thread.
  bool Done() const { return shared_->done; }
  const PageResult& Result() const { return shared_->result; }
  /// Blocks until the worker has handed its result to the runtime (it arrives with the next
  /// frame), or the time is up; true when it has.
  bool WaitUntilPosted(std::chrono::milliseconds limit) const;

 private:
  struct Shared {
    std::atomic<bool> cancel{false};
    mutable std::mutex mutex;
    mutable std::condition_variable posted;
    bool hasPosted = false;  // guarded by mutex
    bool done = false;       // game thread only
    PageResult result;       // game thread only
  };
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};

}  // namespace services
