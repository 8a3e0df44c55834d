/*
 * Sends the host one fixed icon-ad request from start and keeps no state.
 */
#include "game/publisher/services/AdShowNotBtnView.h"

#include "game/publisher/ClientIde.h"
#include "game/publisher/ClientIdeSystem.h"

namespace game {

void AdShowNotBtnView::start() { ClientIdeSystem::Control(world(), ClientIde::iconNative, kIconRequest); }

}  // namespace game
