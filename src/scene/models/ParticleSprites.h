// The small pictures particles are drawn with, painted in code: a coin, a spark, a four-pointed star,
// a soft glow, a chunk of stone and a puff of smoke. They are white or grey where the particle's own
// colour should show, since the renderer multiplies the two.
#pragma once

namespace orrivex::engine {
class TextureRegistry;
}

namespace orrivex::scene::models {

// Adds the pictures the registry does not have yet; does nothing without a registry.
void EnsureParticleSprites(engine::TextureRegistry* registry);

} // namespace orrivex::scene::models
