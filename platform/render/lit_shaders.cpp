/*
 * Holds the GLSL for lit, instanced meshes and builds one program for each feature mask when it is
 * first asked for. The mask becomes a block of defines put before both sources, so the outputs of
 * the vertex stage match the inputs of the fragment stage. The vertex stage lights each corner and
 * splits off the part of the sun that a shadow can take away; the fragment stage adds that part
 * back by its visibility. An input or output changed in one source must change in the other under
 * the same defines.
 */
#include "platform/render/lit_shaders.h"

#include <string>

#include "platform/core/log.h"
#include "platform/render/shader_program.h"

namespace mw {
namespace {

// Faces are flat, so the hemisphere ambient and the sun are the same at every pixel of a face: they
// are lit per vertex. Shadows, point lights and fog change across a face and stay per pixel.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 iModel;
layout(location = 8) in mat3 iNormal;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec4 iEmission;
layout(location = 13) in vec2 iFlags;  // receives shadows, lit
uniform mat4 uViewProjection;
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
#ifdef FOG
uniform vec3 uFogColor;
uniform vec2 uFog;  // distance scale and offset: 0 at the start, 1 at the end
#endif
// Without a texture or point lights the colour is lit here too: the rasteriser interpolates fewer values.
out vec4 vColor;  // ALBEDO_PER_PIXEL: the albedo; else the albedo lit but for the shadowed sun, with emission
#ifdef ALBEDO_PER_PIXEL
out vec3 vLight;
out vec3 vEmission;
#endif
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
out vec3 vSun;  // the sun's light that a shadow can take away (times the albedo unless ALBEDO_PER_PIXEL)
out vec3 vShadow;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef POINT_LIGHTS
out vec3 vWorld;
out vec3 vNormal;
#endif
#ifdef PIXEL_FOG
out vec3 vFromCamera;
#elif defined(FOG) && defined(ALBEDO_PER_PIXEL)
out float vFog;
#endif
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = normalize(iNormal * aNormal);
    float lit = iFlags.y > 0.5 ? 1.0 : 0.0;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 sun = uSunColor * max(dot(n, uSunDirection), 0.0) * lit;
    vec3 light = mix(vec3(1.0), ambient, lit) + sun;
    vec4 albedo = aColor * iColor;
#ifdef SHADOWS
    vec3 shadowed = sun * (iFlags.x > 0.5 ? 1.0 : 0.0);
    light -= shadowed;
    // The depth bias is linear, so it is applied here rather than per pixel.
    vShadow = (uShadowMatrix * world).xyz * 0.5 + vec3(0.5, 0.5, 0.5 - 0.0015);
#endif
#ifdef ALBEDO_PER_PIXEL
    vColor = albedo;
    vLight = light;
    vEmission = iEmission.rgb;
#ifdef SHADOWS
    vSun = shadowed;
#endif
#else
    vColor = vec4(albedo.rgb * light + iEmission.rgb, albedo.a);
#ifdef SHADOWS
    vSun = albedo.rgb * shadowed;
#endif
#endif
#ifdef TEXTURED
    vUv = aUv;
#endif
#ifdef POINT_LIGHTS
    vWorld = world.xyz;
    vNormal = n * lit;
#endif
#ifdef PIXEL_FOG
    vFromCamera = world.xyz - uCameraPosition;
#elif defined(FOG)
    // The faces drawn with this are small enough that the fog between their corners is their corners' blended.
    float fog = clamp(length(world.xyz - uCameraPosition) * uFog.x + uFog.y, 0.0, 1.0);
#ifdef ALBEDO_PER_PIXEL
    vFog = fog;
#else
    vColor.rgb = mix(vColor.rgb, uFogColor, fog);
#ifdef SHADOWS
    vSun *= 1.0 - fog;
#endif
#endif
#endif
    gl_Position = uViewProjection * world;
}
)";

// Adds the shadowable sun back, scaled by its visibility. With ALBEDO_PER_PIXEL all light is
// summed before the albedo multiplies it, and emission is added after, so light doesn't scale it.
// Fog mixed per vertex has already dimmed vSun by 1 - fog, so adding it here matches fogging the
// sum: sun 0.4, fog 0.25 and visibility 0.5 add 0.15. A point light of range 10 at distance 5 has
// a falloff of 0.25. Unlit instances send a zero normal, so point lights add nothing to them.
// uPointCount must not exceed 8, the size of the arrays.
const char* kLitFragment = R"(
in vec4 vColor;
out vec4 fragColor;
#ifdef ALBEDO_PER_PIXEL
in vec3 vLight;
in vec3 vEmission;
#endif
#ifdef SHADOWS
in vec3 vSun;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
float SunVisibility() {
    // Beyond the map's far side (never above ground) counts as lit, like the border around it.
    // One filtered lookup (four compares, blended) softens the edge over about two texels; each
    // further lookup would cost a software rasteriser over a tenth of a frame.
    return texture(uShadowMap, vec3(vShadow.xy, min(vShadow.z, 1.0)));
}
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef POINT_LIGHTS
in vec3 vWorld;
in vec3 vNormal;
uniform int uPointCount;
uniform vec4 uPointPosition[8];   // xyz, range
uniform vec4 uPointColor[8];      // rgb, cosine of the spot's half angle (-2 for a point light)
uniform vec3 uPointDirection[8];
vec3 PointLights() {
    vec3 n = vNormal;
    vec3 light = vec3(0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPosition[i].xyz - vWorld;
        float distance = length(toLight);
        vec3 l = toLight / max(distance, 1e-4);
        float falloff = clamp(1.0 - distance / uPointPosition[i].w, 0.0, 1.0);
        falloff *= falloff;
        if (uPointColor[i].w > -1.5) {
            float c = dot(-l, uPointDirection[i]);
            falloff *= smoothstep(uPointColor[i].w, uPointColor[i].w + 0.05, c);
        }
        light += uPointColor[i].rgb * max(dot(n, l), 0.0) * falloff;
    }
    return light;
}
#endif
#ifdef PIXEL_FOG
in vec3 vFromCamera;
uniform vec3 uFogColor;
uniform vec2 uFog;  // distance scale and offset: 0 at the start, 1 at the end
float FogAmount() { return clamp(length(vFromCamera) * uFog.x + uFog.y, 0.0, 1.0); }
#define FOG_PER_PIXEL
#elif defined(FOG) && defined(ALBEDO_PER_PIXEL)
in float vFog;
uniform vec3 uFogColor;
float FogAmount() { return vFog; }
#define FOG_PER_PIXEL
#endif
void main() {
#ifdef ALBEDO_PER_PIXEL
    vec4 albedo = vColor;
#ifdef TEXTURED
    albedo *= texture(uTexture, vUv);
#endif
    vec3 light = vLight;
#ifdef SHADOWS
    light += vSun * SunVisibility();
#endif
#ifdef POINT_LIGHTS
    light += PointLights();
#endif
    vec3 color = albedo.rgb * light + vEmission;
    float alpha = albedo.a;
#else
    vec3 color = vColor.rgb;
#ifdef SHADOWS
    color += vSun * SunVisibility();
#endif
    float alpha = vColor.a;
#endif
#ifdef FOG_PER_PIXEL
    color = mix(color, uFogColor, FogAmount());
#endif
    fragColor = vec4(color, alpha);
}
)";

std::string VariantHeader(unsigned features) {
    // GLSL wants the version directive before any other code, so it is written here and not in the
    // sources.
    std::string header = "#version 330 core\n";
    if (features & LitShaders::Shadows) header += "#define SHADOWS\n";
    if (features & LitShaders::PointLights) header += "#define POINT_LIGHTS\n";
    if (features & LitShaders::Textured) header += "#define TEXTURED\n";
    // Either fog bit defines FOG, and PIXEL_FOG decides where the amount is worked out. PixelFog
    // therefore works alone, and adding Fog to it leaves the text unchanged.
    if (features & (LitShaders::Fog | LitShaders::PixelFog)) header += "#define FOG\n";
    if (features & LitShaders::PixelFog) header += "#define PIXEL_FOG\n";
    // A texture varies the albedo across a face and point lights vary the light, so with either
    // one the product can't be formed at the corners and interpolated.
    if (features & (LitShaders::Textured | LitShaders::PointLights)) header += "#define ALBEDO_PER_PIXEL\n";
    return header;
}

}  // namespace

// Built up front, these two cover both the per-pixel and the interpolated fog paths. Simpler
// variants wait for their first use.
LitShaders::LitShaders() {
    For(kAllFeatures);
    For(kAllFeatures & ~PixelFog);
}

// Defined here, where ShaderProgram is a complete type, as destroying a unique_ptr to it requires.
LitShaders::~LitShaders() = default;

bool LitShaders::valid() const {
    // Reads the slots without building them, so it relies on the constructor having filled both.
    return variants_[kAllFeatures]->valid() && variants_[kAllFeatures & ~PixelFog]->valid();
}

ShaderProgram& LitShaders::For(unsigned features) {
    // Dropping unknown bits keeps the index from exceeding kAllFeatures.
    features &= kAllFeatures;
    std::unique_ptr<ShaderProgram>& variant = variants_[features];
    // A filled slot is reused even if its program isn't valid, so a failed build isn't repeated at
    // each call.
    if (!variant) {
        Log::Debug(Log::Cat("Renderer: building the lit shader with features ", features));
        std::string header = VariantHeader(features);
        // The joined strings live only until this statement ends, so the program can use the
        // pointers during construction but must not keep them.
        variant = std::make_unique<ShaderProgram>("lit, features " + std::to_string(features),
                                                  (header + kLitVertex).c_str(), (header + kLitFragment).c_str());
    }
    return *variant;
}

}  // namespace mw
