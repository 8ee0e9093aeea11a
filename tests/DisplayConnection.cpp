#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The X server resets itself whenever its last client disconnects, and a
// connection made during that reset is refused. Holding one context for the
// whole run keeps the display open, so tests that make windows, textures or
// render targets one after another never meet the reset.
class DisplayConnection : public ::testing::Environment {
  public:
    void SetUp() override { context = std::make_unique<sf::Context>(); }
    void TearDown() override { context.reset(); }

  private:
    std::unique_ptr<sf::Context> context;
};

const ::testing::Environment* const displayConnection =
    ::testing::AddGlobalTestEnvironment(new DisplayConnection);

} // namespace
