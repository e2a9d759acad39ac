// Page downloads in the browser build. A page may only read another site's page when that site
// allows it (the store's pages do not), so the version check reports the store unreachable, as
// the desktop does without a network.
#include "services/page_download.h"

namespace services {

std::optional<std::string> CheckPageAddress(const std::string& url, const DownloadPolicy&) {
  if (url.empty()) return "no page address";
  return "the browser cannot read the store page";
}

PageResult FetchPage(const std::string& url, const DownloadPolicy& policy,
                     const std::atomic<bool>&) {
  PageResult result;
  result.error = *CheckPageAddress(url, policy);
  return result;
}

PageDownload::PageDownload(engine::Runtime& runtime, std::string url, DownloadPolicy policy)
    : shared_(std::make_shared<Shared>()) {
  // No worker thread: the answer is known at once and arrives with the next frame, as a
  // finished download would.
  PageResult result = FetchPage(url, policy, shared_->cancel);
  runtime.Post([shared = shared_, result = std::move(result)]() mutable {
    shared->result = std::move(result);
    shared->done = true;
  });
  shared_->hasPosted = true;
}

PageDownload::~PageDownload() = default;

bool PageDownload::WaitUntilPosted(std::chrono::milliseconds) const {
  return shared_->hasPosted;
}

}  // namespace services
