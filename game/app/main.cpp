#include "game/game.h"
#include "runtime/frame/startup.h"

int main(int argc, char** argv) {
  return runtime_main(argc, argv, [] { run_game(); });
}
