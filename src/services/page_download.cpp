/*
 * Checks an address against the policy, then has libcurl fetch it into a size-capped string.
 * PageDownload runs this on its own thread and posts the outcome to the runtime, so the posted
 * call, not the worker, writes what Done and Result read. Both sides hold one reference-counted
 * block, which stays valid even if the PageDownload is destroyed before the posted call runs.
 * Cancelling travels the other way: the destructor sets an atomic flag that libcurl's progress
 * callback polls.
 */
#include "services/page_download.h"

#include <curl/curl.h>

#include <fmt/format.h>

#include <memory>
#include <mutex>

namespace services {
namespace {

struct CurlUrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct CurlFree {
  void operator()(char* text) const { curl_free(text); }
};

// Both the address check and the worker get here, possibly at once; call_once makes the later
// caller wait until libcurl's global setup is complete.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  const std::atomic<bool>* cancel = nullptr;
};

// Returning fewer bytes than were offered makes libcurl end the transfer with a general write
// error, so tooLarge records the real cause for FetchPage.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  // The subtraction below cannot wrap, because the body never grows past maxBytes. With a cap of
  // 100 and 90 bytes stored, a chunk of 10 is kept and one of 11 is refused.
  const std::size_t bytes = size * count;
  // Checked after decoding, so a small compressed page cannot grow past the cap either.
  if (bytes > transfer.maxBytes - transfer.body.size()) {
    transfer.tooLarge = true;
    return 0;
  }
  transfer.body.append(data, bytes);
  return bytes;
}

// A nonzero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK. The cancel pointer must be
// set before the transfer starts.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

struct Address {
  std::string scheme;
  std::string host;
};

// With no flags set, libcurl rejects an address that lacks a scheme, such as "example.com".
// Lowering the case lets callers compare "HTTPS" with plain literals.
std::optional<Address> ParseAddress(const std::string& url) {
  InitCurlOnce();
  std::unique_ptr<CURLU, CurlUrlDeleter> parsed(curl_url());
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
    return std::nullopt;
  char* scheme = nullptr;
  char* host = nullptr;
  curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0);
  curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0);
  std::unique_ptr<char, CurlFree> schemeOwner(scheme), hostOwner(host);
  return Address{scheme ? LowerAscii(scheme) : "", host ? LowerAscii(host) : ""};
}

}  // namespace

std::optional<std::string> CheckPageAddress(const std::string& url, const DownloadPolicy& policy) {
  if (url.empty()) return "no page address";
  const auto address = ParseAddress(url);
  if (!address) return "the page address does not read as an address";
  if (address->scheme == "https" && !address->host.empty()) return std::nullopt;
  if (address->scheme == "http" && policy.allowLoopbackHttp && address->host == "127.0.0.1")
    return std::nullopt;
  return "the page address must be an https address";
}

PageResult FetchPage(const std::string& url, const DownloadPolicy& policy,
                     const std::atomic<bool>& cancel) {
  PageResult result;
  if (auto refused = CheckPageAddress(url, policy)) {
    result.error = *refused;
    return result;
  }
  InitCurlOnce();
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) {
    result.error = "the download could not be set up";
    return result;
  }
  Transfer transfer;
  transfer.maxBytes = policy.maxBytes;
  transfer.cancel = &cancel;
  char errorText[CURL_ERROR_SIZE] = {};
  // Dereferencing relies on CheckPageAddress having parsed this same url; http gets this far only
  // for the permitted loopback host.
  const bool plainLoopback = ParseAddress(url)->scheme == "http";

  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
  // Keeps libcurl from using signals for time-outs, which would disturb a process with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!policy.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, policy.caFile.c_str());
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, policy.connectTimeoutMs);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, policy.totalTimeoutMs);
  // Stops early when the server announces too great a length; WriteBody covers pages that announce
  // none or grow when decoded.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(policy.maxBytes));
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Formicary");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  // Progress is called only with this switched off; otherwise cancel would go unnoticed.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
  if (plainLoopback) {
    // The local test server: plain http, straight to it (no proxy from the environment), and
    // no redirect may lead anywhere else.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  } else {
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  }

  const CURLcode code = curl_easy_perform(c);
  if (code == CURLE_OK) {
    result.ok = true;
    result.text = std::move(transfer.body);
    return result;
  }
  // The size test comes first because a refusal by WriteBody reaches this point as a write error,
  // whose own text would not mention the cap.
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
    result.error = fmt::format("the page is larger than {} bytes", policy.maxBytes);
  else if (code == CURLE_ABORTED_BY_CALLBACK && cancel.load())
    result.error = "the download was cancelled";
  else
    result.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
  while (!result.error.empty() && (result.error.back() == '\n' || result.error.back() == ' '))
    result.error.pop_back();
  return result;
}

PageDownload::PageDownload(engine::Runtime& runtime, std::string url, DownloadPolicy policy)
    : shared_(std::make_shared<Shared>()) {
  // The runtime is captured by reference and must outlive the worker; the shared block is captured
  // by value.
  worker_ = std::thread([&runtime, shared = shared_, url = std::move(url), policy] {
    PageResult result = FetchPage(url, policy, shared->cancel);
    runtime.Post([shared, result = std::move(result)]() mutable {
      shared->result = std::move(result);
      shared->done = true;
    });
    // Set after Post returns, so a waiter learns that the result is queued, while Done may still
    // be false.
    std::lock_guard lock(shared->mutex);
    shared->hasPosted = true;
    shared->posted.notify_all();
  });
}

PageDownload::~PageDownload() {
  // The flag must be set before the join, or the join could last until the transfer ends or times
  // out.
  shared_->cancel = true;
  if (worker_.joinable()) worker_.join();
}

bool PageDownload::WaitUntilPosted(std::chrono::milliseconds limit) const {
  std::unique_lock lock(shared_->mutex);
  return shared_->posted.wait_for(lock, limit, [&] { return shared_->hasPosted; });
}

}  // namespace services
