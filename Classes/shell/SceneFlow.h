#pragma once
// What a scene asks of the start-up and scene flow above it (app_flow/ answers).
namespace shell {

// True while the splash is the running scene (a first start hands over from it straight to level 1).
bool launchSceneRuns();

}  // namespace shell
