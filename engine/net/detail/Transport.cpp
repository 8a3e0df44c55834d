/*
 * Settles how an ended transfer reads by testing the possible failures in a fixed order, where the
 * first match gives the reason.
 */
#include "engine/net/detail/Transport.h"

#include <utility>

namespace th::detail {

namespace {
constexpr long kFirstErrorStatus = 400;
}

DownloadResult transferResult(std::string url, long status, bool tooLarge, std::string error, std::vector<uint8_t> body,
                              std::size_t maxBytes) {
  DownloadResult r;
  r.url = std::move(url);
  r.status = status;
  // Goes first because aborting an oversized body can leave a transport error too, which would
  // hide the cause.
  if (tooLarge) {
    r.error = "body larger than " + std::to_string(maxBytes) + " bytes";
  } else if (!error.empty()) {
    r.error = std::move(error);
  } else if (status >= kFirstErrorStatus) {
    r.error = "HTTP status " + std::to_string(status);
  } else {
    r.ok = true;
    r.body = std::move(body);
  }
  return r;
}

}  // namespace th::detail
