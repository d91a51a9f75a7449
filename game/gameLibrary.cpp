// Anchor of the game library, so that it links before any subsystem has sources.
namespace game {
int gameLibraryAnchor = 0;
}
