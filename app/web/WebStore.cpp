#include "app/web/WebStore.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "engine/prefs/PrefStore.h"

EM_JS(void, thPageStoreSyncOut, (), { Module['thStoreSyncOut'](); });

namespace app {

namespace {
WebStoreFlush* gFlush = nullptr;
}

WebStoreFlush::WebStoreFlush(th::PrefStore& store) : store_(store) { gFlush = this; }

WebStoreFlush::~WebStoreFlush() {
  if (gFlush == this) gFlush = nullptr;
}

void WebStoreFlush::flush() {
  if (store_.dirty())
    store_.save();
  else
    thPageStoreSyncOut();
}

}  // namespace app

extern "C" {

/// The page is hidden or closing: write the saves out now.
EMSCRIPTEN_KEEPALIVE void th_store_flush() {
  if (app::gFlush) app::gFlush->flush();
}
}
