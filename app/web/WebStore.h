#pragma once
#include "engine/core/System.h"

namespace th {
class PrefStore;
}

namespace app {

/// Lets the page write the player's saves out when it is hidden or closed: web/store.js calls
/// th_store_flush, which saves what the store holds in memory (each save syncs the browser
/// storage). One per world; the last one made answers.
class WebStoreFlush final : public th::System {
public:
  explicit WebStoreFlush(th::PrefStore& store);
  ~WebStoreFlush() override;
  /// Saves when the store holds changes, else only syncs the browser storage out.
  void flush();

private:
  th::PrefStore& store_;
};

}  // namespace app
