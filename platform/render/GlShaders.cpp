/*
 * Holds the GLSL 3.30 sources of the drawing passes as string constants and turns a vertex and
 * fragment pair into a linked GL program. BuildProgram sends both sources through Compile, links
 * the results and hands back the program's name, or 0 with a readable message. No state is kept
 * between calls, but a GL context must be current during them. Attribute locations, uniform names
 * and the meaning of packed vector components are a contract with the code that fills the buffers,
 * and the C++ compiler cannot check it. Within a pair, each fragment input needs a vertex output
 * of the same name and type.
 */
#include "platform/render/GlShaders.h"

#include <vector>

namespace Engine::GlShaders {

// The instance matrix arrives as four columns, the translation in aModel3, because one attribute
// location holds at most a vec4. The alpha of aEmission is not opacity: it carries the surface
// pattern's number, and adding 0.5 before the truncating int() rounds it, so 2.999 still gives 3.
// It travels flat since an integer cannot be interpolated. vNormal leaves here at whatever length
// the matrix gives it; kMeshFragment normalizes it per pixel. The world position goes along too,
// as both the patterns and the shadow lookup work from it.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aEmission;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmission;
out vec3 vWorld;
flat out int vPattern;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    // Exact for rotations and for the axis-aligned faces of scaled boxes; close enough
    // for the round shapes under the gentle non-uniform scales the stage uses.
    vNormal = mat3(model) * aNormal;
    vColor = aColor;
    vEmission = aEmission.rgb;
    vWorld = world.xyz;
    vPattern = int(aEmission.a + 0.5);
}
)";

// Shadows: the light's depth map, compared in hardware (each tap is a bilinear 2 x 2
// test) over a small rotated grid, so edges fade over a few texels. Patterns are value
// noise in world units, so neighbouring shapes continue one another.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
in vec3 vWorld;
flat in int vPattern;
uniform mat4 uLightViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uSky;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uHasShadows;
uniform vec3 uShadowFade; // the view's ground in the map: origin x, y and side
out vec4 fragColor;

float Hash(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
vec3 Pattern(vec3 base, vec3 n) {
    vec2 p = vWorld.xz;
    if (vPattern == 1) {
        float patches = Noise(p * 0.18) * 0.6 + Noise(p * 0.55) * 0.4;
        float blades = Noise(p * 7.0);
        return base * (0.86 + 0.2 * patches + 0.08 * (blades - 0.5)) + vec3(0.03, 0.05, 0.0) * (patches - 0.5);
    }
    if (vPattern == 2) {
        float furrow = 0.5 + 0.5 * cos(vWorld.z * 6.2831 * 1.6);
        return base * (0.78 + 0.22 * furrow + 0.1 * (Noise(p * 5.0) - 0.5));
    }
    if (vPattern == 3) {
        float speckle = Noise(p * 3.0) * 0.6 + Noise(p * 11.0) * 0.4;
        return base * (0.9 + 0.18 * (speckle - 0.5));
    }
    if (vPattern == 4) {
        vec2 q = abs(n.x) > 0.5 ? vWorld.zy : (abs(n.z) > 0.5 ? vWorld.xy : vWorld.xz);
        float plank = fract(q.y * 3.0);
        float seam = smoothstep(0.0, 0.08, plank) * smoothstep(1.0, 0.92, plank);
        return base * (0.82 + 0.12 * seam + 0.08 * Noise(vec2(q.x * 0.8, floor(q.y * 3.0) * 7.0)));
    }
    return base;
}
float Lit(vec3 n) {
    if (uHasShadows < 0.5)
        return 1.0;
    // Per pixel rather than per vertex: the software rasteriser's vertex stage is the
    // drawing thread's own work, its pixels are spread over worker threads.
    vec3 light = (uLightViewProjection * vec4(vWorld, 1.0)).xyz * 0.5 + 0.5;
    if (light.x <= 0.0 || light.x >= 1.0 || light.y <= 0.0 || light.y >= 1.0 || light.z >= 1.0)
        return 1.0;
    float slope = 1.0 - max(dot(n, uToLight), 0.0);
    float depth = light.z - (0.0015 + 0.004 * slope);
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            sum += texture(uShadowMap, vec3(light.xy + vec2(float(x) * 1.3 + float(y) * 0.4, float(y) * 1.3 - float(x) * 0.4) * uShadowTexel, depth));
    // Shadows fade out toward the box's sides instead of ending on a line.
    vec2 edge = abs((light.xy - uShadowFade.xy) / uShadowFade.z - 0.5) * 2.0;
    float fade = smoothstep(0.82, 1.0, max(edge.x, edge.y));
    return mix(sum / 9.0, 1.0, fade);
}
void main() {
    vec3 n = normalize(vNormal);
    float facing = dot(n, uToLight);
    float diffuse = max(facing, 0.0) * (facing > 0.0 ? Lit(n) : 1.0);
    // A sky-and-ground ambient: faces turned up take more of the sky.
    vec3 ambient = mix(uAmbient * 0.85, uSky, clamp(n.y * 0.5 + 0.5, 0.0, 1.0) * 0.35);
    vec3 base = Pattern(vColor.rgb, n);
    fragColor = vec4(base * (ambient + uLightColor * diffuse) + vEmission, vColor.a);
}
)";

// Takes the model columns from the same locations as kMeshVertex and builds the world position the
// same way. The two must stay in step: kMeshFragment projects its own world position with
// uLightViewProjection and compares that depth with the one stored here, so a difference would
// shift shadows off their casters. That lookup does not divide by w, so the light's matrix has to
// leave w at 1, as an orthographic projection does.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uLightViewProjection * (model * vec4(aPosition, 1.0));
}
)";

// Empty on purpose: the pass needs depth alone, and without a write to gl_FragDepth the
// rasterizer's own depth is stored.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// The still casters' depths copied texel for texel into the map the moving casters are
// drawn over (drawn over the whole map by the edge pass's one triangle).
const char* const kShadowCopyFragment = R"(#version 330 core
uniform sampler2D uStill;
void main() {
    gl_FragDepth = texelFetch(uStill, ivec2(gl_FragCoord.xy), 0).r;
}
)";

// A light edge smoothing over the finished scene: where the luminance steps, the pixel is
// blended with its neighbours along the edge (a short directional blur), elsewhere it is
// copied as it is.
const char* const kEdgeVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Compares the luminance of the pixel and its four direct neighbours. With a brightest value of
// 0.8 the threshold is 0.12, so a darkest value of 0.7 leaves the pixel alone and 0.6 smooths it.
// dir is the luminance gradient turned by a right angle, hence along the edge, scaled so its
// larger component is one texel. When opposite neighbours match, dir is zero and the taps all land
// on the pixel itself. b averages four taps; the outer two reach 1.5 texels and may cross another
// edge, so a result outside lo to hi falls back to the two inner taps.
const char* const kEdgeFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 m = texture(uScene, vUv).rgb;
    float lm = Luma(m);
    float ln = Luma(texture(uScene, vUv + vec2(0.0, uTexel.y)).rgb);
    float ls = Luma(texture(uScene, vUv - vec2(0.0, uTexel.y)).rgb);
    float le = Luma(texture(uScene, vUv + vec2(uTexel.x, 0.0)).rgb);
    float lw = Luma(texture(uScene, vUv - vec2(uTexel.x, 0.0)).rgb);
    float lo = min(lm, min(min(ln, ls), min(le, lw)));
    float hi = max(lm, max(max(ln, ls), max(le, lw)));
    float range = hi - lo;
    if (range < max(0.06, hi * 0.15)) {
        fragColor = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(ls - ln, le - lw);
    float len = max(abs(dir.x), abs(dir.y));
    dir = dir / max(len, 0.0001) * uTexel;
    vec3 a = texture(uScene, vUv + dir * 0.5).rgb + texture(uScene, vUv - dir * 0.5).rgb;
    vec3 b = a * 0.25 + (texture(uScene, vUv + dir * 1.5).rgb + texture(uScene, vUv - dir * 1.5).rgb) * 0.25;
    float lb = Luma(b);
    fragColor = vec4((lb < lo || lb > hi) ? a * 0.5 : b, 1.0);
}
)";

// With uPerspective at 1 the size shrinks with the distance in front of the camera, which looks
// down negative z; at 0 the divisor is 1 and depth has no effect. For example, size 0.2 with a
// scale of 800 gives 40 pixels at distance 4, and 160 without perspective. The lower bound on the
// distance avoids dividing by zero or a negative number, and the clamp keeps far particles at one
// pixel or more. gl_PointSize counts only while GL_PROGRAM_POINT_SIZE is enabled.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aSize;
uniform mat4 uView;
uniform mat4 uProjection;
uniform float uPointScale;
uniform float uPerspective;
out vec4 vColor;
void main() {
    vec4 viewPosition = uView * vec4(aPosition, 1.0);
    gl_Position = uProjection * viewPosition;
    float distance = mix(1.0, max(-viewPosition.z, 0.0001), uPerspective);
    gl_PointSize = clamp(aSize * uPointScale / distance, 1.0, 256.0);
    vColor = aColor;
}
)";

// Cuts the point's square down to a soft disc. radius holds the squared distance from the centre,
// so the fade follows the fourth power: halfway out the alpha factor is still 0.9375, at nine
// tenths about 0.34, and 0 at the rim. The fade needs blending to show.
const char* const kParticleFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec2 p = gl_PointCoord * 2.0 - 1.0;
    float radius = dot(p, p);
    if (radius > 1.0)
        discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - radius * radius));
}
)";

// Maps pixels with the origin at the bottom left to clip space: on a 1920 by 1080 screen, (960,
// 270) becomes (0, -0.5). The z value passes through unchanged, so it must lie within -1 to 1 or
// the vertex is clipped. aShape and aFill are flat, so all vertices of a shape should carry the
// same values. kUiFragment reads aShape as half width, half height, a parameter (corner radius,
// ring thickness or outline strength) and the kind, and aFill as amount, direction, invert and an
// on switch. aLocal is measured in pixels from the shape's centre.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vFill;
void main() {
    gl_Position = vec4(aPosition.xy / uScreen * 2.0 - 1.0, aPosition.z, 1.0);
    vLocal = aLocal;
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vFill = aFill;
}
)";

// Shapes are signed distances in pixels (negative inside), so edges are smooth at any size.
// Fill directions follow UIFillDirection's order; radial sweeps run clockwise unless inverted.
const char* const kUiFragment = R"(#version 330 core
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vFill;
uniform sampler2D uFont;
out vec4 fragColor;
const float PI = 3.14159265;

bool IsFilled(vec2 p, vec2 halfSize) {
    float amount = vFill.x;
    if (amount >= 1.0)
        return true;
    int direction = int(vFill.y + 0.5);
    bool invert = vFill.z > 0.5;
    float t;
    if (direction == 0) {
        t = (p.x + halfSize.x) / max(2.0 * halfSize.x, 0.0001);
    } else if (direction == 1) {
        t = (p.y + halfSize.y) / max(2.0 * halfSize.y, 0.0001);
    } else if (direction == 2) {
        vec2 q = p + halfSize;
        t = atan(q.x, q.y) / (0.5 * PI);
    } else if (direction == 3) {
        vec2 q = vec2(p.x, p.y + halfSize.y);
        t = atan(q.y, -q.x) / PI;
    } else {
        float angle = atan(p.x, p.y);
        t = (angle < 0.0 ? angle + 2.0 * PI : angle) / (2.0 * PI);
    }
    if (invert)
        t = 1.0 - t;
    return t < amount;
}

void main() {
    int kind = int(vShape.w + 0.5);
    float alpha;
    vec3 color = vColor.rgb;
    if (kind == 4) {
        float value = texture(uFont, vUv).r;
        float width = max(fwidth(value), 0.0001);
        alpha = smoothstep(0.5 - width, 0.5 + width, value);
        // An outlined label: a dark rim around the glyphs, as strong as the parameter.
        float outline = vShape.z;
        if (outline > 0.0) {
            float rim = smoothstep(0.2 - width, 0.2 + width, value) * outline;
            color = mix(vec3(0.12, 0.09, 0.06), color, alpha);
            alpha = max(alpha, rim);
        }
    } else {
        vec2 halfSize = vShape.xy;
        vec2 p = vLocal;
        float radius = min(halfSize.x, halfSize.y);
        float distance;
        if (kind == 0) {
            vec2 q = abs(p) - halfSize;
            distance = max(q.x, q.y);
        } else if (kind == 1) {
            float corner = min(vShape.z, radius);
            vec2 q = abs(p) - halfSize + corner;
            distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - corner;
        } else if (kind == 2) {
            float thickness = vShape.z;
            distance = abs(length(p) - (radius - thickness * 0.5)) - thickness * 0.5;
        } else if (kind == 5) {
            // A triangle pointing down, its top edge along the top of the rectangle.
            vec2 normal = normalize(vec2(2.0 * halfSize.y, -halfSize.x));
            distance = max(p.y - halfSize.y, dot(vec2(abs(p.x), p.y) - halfSize, normal));
        } else if (kind == 6) {
            // An ellipse: the circle's distance in the squashed frame, scaled back (close
            // enough near the edge, which is all the edge's smoothing reads).
            distance = (length(p / max(halfSize, vec2(0.0001))) - 1.0) * radius;
        } else {
            distance = length(p) - radius;
        }
        alpha = clamp(0.5 - distance, 0.0, 1.0);
        if (vFill.w > 0.5 && !IsFilled(p, halfSize))
            discard;
    }
    if (alpha <= 0.0)
        discard;
    fragColor = vec4(color, vColor.a * alpha);
}
)";

namespace {

// Returns a shader object the caller must delete, or 0 after writing aError, which stays untouched
// on success. aName serves only the message.
GLuint Compile(GLenum aStage, const char* aSource, const char* aName, std::string& aError)
{
    const GLuint shader = glCreateShader(aStage);
    // A null length array tells GL that the source is null-terminated.
    glShaderSource(shader, 1, &aSource, nullptr);
    glCompileShader(shader);
    // A GL query that raises an error leaves its output alone, so starting at GL_FALSE sends a
    // failed glCreateShader, which returns 0, down the failure path too.
    GLint isCompiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    if (isCompiled == GL_TRUE)
        return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminator and can be 0 when there is no log; at least one
    // zeroed character keeps log.data() a valid, terminated string.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    aError = std::string("the ") + aName + (aStage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
             " shader does not compile: " + log.data();
    // The log belongs to the shader object, so it is deleted only after the message is built.
    glDeleteShader(shader);
    return 0;
}

} // namespace

// The caller owns the returned program. Success is told by the result alone, since aError is not
// cleared here. The vertex stage goes first, so when both sources are broken only its message is
// reported.
GLuint BuildProgram(const char* aName, const char* aVertex, const char* aFragment, std::string& aError)
{
    const GLuint vertex = Compile(GL_VERTEX_SHADER, aVertex, aName, aError);
    if (vertex == 0)
        return 0;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, aFragment, aName, aError);
    if (fragment == 0) {
        // Nothing is attached yet, so the vertex shader would leak without this; Compile has
        // already deleted the fragment shader it rejected.
        glDeleteShader(vertex);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // No attribute binding is needed before linking, because the sources fix their locations with
    // layout qualifiers.
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it once the program goes. Doing this
    // before the link check covers both outcomes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint isLinked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (isLinked == GL_TRUE)
        return program;
    // A longer log is cut to 1023 characters plus the terminator, and zero filling leaves an empty
    // string if nothing is written.
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof(log), nullptr, log);
    aError = std::string("the ") + aName + " shaders do not link: " + log;
    // Also releases the two shaders marked for deletion above.
    glDeleteProgram(program);
    return 0;
}

} // namespace Engine::GlShaders
