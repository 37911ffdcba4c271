/*
 * Assembles the two-player start scene in code: one root for the managers and one for the canvas,
 * which carries the scene component, the dialog opener and a panel whose button reopens the choice
 * of play.
 */
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/theme/Layout.h"
#include "frame/DialogOpener.h"
#include "frame/GameManager.h"
#include "frame/SceneController.h"
#include "netplay/dialogs/TwoPlayerScene.h"
#include "netplay/dialogs/views/NetplayViews.h"

namespace tw {

using namespace engine::layout;
using engine::Object;

void BuildTwoPlayerScene(engine::Scene& scene) {
  Object& managers = scene.CreateRoot("Managers");
  managers.Add<GameManager>();
  managers.Add<SceneController>();
  Object& canvas = scene.CreateRoot("Canvas");
  canvas.tag = "Canvas";
  canvas.Add<engine::Canvas>();
  canvas.Add<engine::CanvasScaler>();
  // Added before the panel, whose button needs this component as its click target.
  auto& root = canvas.Add<TwoPlayerScene>();
  canvas.Add<DialogOpener>();
  Panel(canvas, PanelOptions{.dimBehind = false}, Title("_DIALOG_MULTIPLAYER_TITLE"),
        IconButton("TwoPlayers", "_DIALOG_MULTIPLAYER_TITLE", "two_players", root,
                   &TwoPlayerScene::OnTwoPlayersClicked, {engine::ButtonKind::Primary}));
}

}  // namespace tw
