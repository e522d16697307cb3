/*
 * The GLSL text that turns mesh, sky, billboard and interface vertices into pixels. Each vertex
 * stage hands its "out" values by name to the fragment stage it is linked with, so a renamed or
 * retyped one must change on both sides. Meshes are projected twice, by the camera for the picture
 * and by the light for the shadow lookup. That lookup reads the depths the shadow pair writes, so
 * both must be given the same light matrix. UiVertex serves three fragment stages, and the solid
 * one simply leaves vUv unread.
 */
#include "desktop/GlShaders.h"

namespace orrivex::desktop::shaders {

// The cofactor columns are cross products of the model's axes. With a scale of (2, 1, 1) they are
// (1, 0, 0), (0, 2, 0) and (0, 0, 2), so a normal (1, 1, 0) becomes (1, 2, 0) and leans away from
// the stretched axis, as the surface does. vShadow stays in the light's clip space; Lit divides by
// w per pixel.
const char* const MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aInstanceColor;

uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;

out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vShadow;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Normals go through the cofactor matrix (the inverse transpose up to scale, which the fragment
    // stage normalises away): upright under uneven scale, and far cheaper than an inverse per vertex.
    // A mirrored transform has a negative determinant; its sign keeps the normals pointing out.
    vec3 c0 = aModel0.xyz, c1 = aModel1.xyz, c2 = aModel2.xyz;
    mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    vNormal = cofactor * aNormal * sign(dot(c0, cross(c1, c2)));
    vColor = aColor * aInstanceColor;
    vWorld = world.xyz;
    vShadow = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// Lit gives 1 in sunlight and 0 in shadow, and counts whatever lies outside the map's sides or
// beyond its far plane as sunlit. Shadow strength scales the loss: at 0.6 a fully shadowed face
// keeps 0.4 of its sunlight. Faces turned away from the sun skip the lookup, as they get no
// sunlight to lose. Emission comes after the lighting, so shadows do not dim it, but before the
// fog, so distance still hides it. With a fog range of 50 to 150, a point 100 away is half fog;
// the 0.001 floor avoids dividing by zero when start equals end.
const char* const MeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vShadow;

uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uUnlit;
uniform int uShadowed;        // the material receives shadows and the frame has a shadow map
uniform vec3 uLightDirection; // the way the light travels
uniform vec3 uLightColor;     // colour times intensity; black without a light
uniform float uShadowStrength;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uEye;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;       // start, end
uniform highp sampler2DShadow uShadowMap;

out vec4 fragColor;

float Lit(float facing) {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Steeper faces need more bias to keep them from shadowing themselves.
    float bias = mix(0.0035, 0.0008, facing);
    float z = p.z - bias;
    // One comparison tap; linear filtering of the depth map blends the 2x2 texels around it.
    return texture(uShadowMap, vec3(p.xy, z));
}

void main() {
    vec4 base = uColor * vColor;
    vec3 rgb = base.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float facing = max(dot(n, -uLightDirection), 0.0);
        float light = facing;
        if (uShadowed == 1 && facing > 0.0) light *= mix(1.0, Lit(facing), uShadowStrength);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        // Weighted so a face square to the sun shows its own colour rather than washing out to white,
        // while faces in shadow keep about half of it.
        rgb = base.rgb * (ambient * 0.65 + uLightColor * light * 0.75);
    }
    rgb += uEmission;
    if (uFog == 1) {
        float f = clamp((length(vWorld - uEye) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        rgb = mix(rgb, uFogColor, f);
    }
    fragColor = vec4(rgb, base.a);
}
)";

// Position and model columns use the same slots as in MeshVertex, so the same buffers can feed
// both. The transform must stay equal to the one behind vShadow, or shadows drift away from their
// casters.
const char* const ShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;

uniform mat4 uLightViewProjection;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uLightViewProjection * model * vec4(aPosition, 1.0);
}
)";

// Empty because the rasteriser writes the depth by itself and there is no colour to output; GL ES
// still needs a fragment stage to link a program.
const char* const ShadowFragment = R"(
void main() {}
)";

// Reads no attributes: vertex ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3). With
// z equal to w the depth lands on the far plane at 1.0, so over a depth buffer cleared to 1 a
// GL_LESS test would reject the sky.
const char* const SkyVertex = R"(
out vec2 vNdc;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const SkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uBelow;
uniform float uHorizonBlend;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 rgb;
    if (dir.y >= 0.0) rgb = mix(uHorizon, uZenith, smoothstep(0.0, max(uHorizonBlend, 0.001), dir.y));
    else rgb = mix(uHorizon, uBelow, smoothstep(0.0, 0.15, -dir.y));
    fragColor = vec4(rgb, 1.0);
}
)";

// The corners arrive in world space, already turned to the camera, so there is no model matrix
// here.
const char* const BillboardVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The disc needs uvs that run from 0 to 1 across the quad. Its alpha is full up to r = 0.55, half
// at 0.775 and zero from 1.0 outwards, which clears the corners.
const char* const BillboardFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uRound; // a soft disc instead of the texture
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uRound == 1) {
        float r = length(vUv * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.55, 1.0, r);
    } else {
        c *= texture(uTexture, vUv);
    }
    // No discard for the clear parts: blending hides them anyway (depth writes are off), and a
    // shader that can discard loses the early depth test on software rasterisers.
    fragColor = c;
}
)";

// Pixel (0, 0) maps to (-1, -1), the bottom left in GL, so y counts upwards; on a 1920x1080 screen
// (960, 540) lands in the middle. Every vertex has the same depth, so draw order decides what is
// on top.
const char* const UiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha multiplies along with the colour: a vertex alpha of 0.5 halves the picture's own opacity.
const char* const UiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// The plain interface shader for the white texel: white times the colour is the colour itself.
const char* const UiSolidFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// The circle is measured from gl_FragCoord, not from the uvs, so it stays put whatever element is
// drawn, and uScreen must match the target's size. Both axes are divided by the height, which
// keeps it round: at 1920x1080, x = 420, 960 and 1500 become 0, 0.5 and 1. Alpha is zero inside
// the radius and rises to the element's own over a rim three pixels wide.
const char* const UiCircleMaskFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec2 uScreen;
uniform vec2 uCenter; // square-aspect viewport units: x' = (x + (H - W) / 2) / H, y' = y / H
uniform float uRadius;
out vec4 fragColor;
void main() {
    vec2 p = vec2((gl_FragCoord.x + (uScreen.y - uScreen.x) * 0.5) / uScreen.y, gl_FragCoord.y / uScreen.y);
    float edge = 1.5 / uScreen.y;
    float outside = smoothstep(uRadius - edge, uRadius + edge, distance(p, uCenter));
    vec4 c = texture(uTexture, vUv) * vColor;
    fragColor = vec4(c.rgb, c.a * outside);
}
)";

} // namespace orrivex::desktop::shaders
