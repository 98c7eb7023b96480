#include "platform/render/GlShaders.h"

#include <vector>

namespace Engine::GlShaders {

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
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
    // Exact for rotations and for the axis-aligned faces of scaled boxes; close enough
    // for the round shapes under the gentle non-uniform scales the stage uses.
    vNormal = mat3(model) * aNormal;
    vColor = aColor;
    vEmission = aEmission.rgb;
}
)";

const char* const kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    float diffuse = max(dot(normalize(vNormal), uToLight), 0.0);
    fragColor = vec4(vColor.rgb * (uAmbient + uLightColor * diffuse) + vEmission, vColor.a);
}
)";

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

const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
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
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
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
    if (kind == 4) {
        float value = texture(uFont, vUv).r;
        float width = max(fwidth(value), 0.0001);
        alpha = smoothstep(0.5 - width, 0.5 + width, value);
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
        } else {
            distance = length(p) - radius;
        }
        alpha = clamp(0.5 - distance, 0.0, 1.0);
        if (vFill.w > 0.5 && !IsFilled(p, halfSize))
            discard;
    }
    if (alpha <= 0.0)
        discard;
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

namespace {

GLuint Compile(GLenum aStage, const char* aSource, const char* aName, std::string& aError)
{
    const GLuint shader = glCreateShader(aStage);
    glShaderSource(shader, 1, &aSource, nullptr);
    glCompileShader(shader);
    GLint isCompiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    if (isCompiled == GL_TRUE)
        return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    aError = std::string("the ") + aName + (aStage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
             " shader does not compile: " + log.data();
    glDeleteShader(shader);
    return 0;
}

} // namespace

GLuint BuildProgram(const char* aName, const char* aVertex, const char* aFragment, std::string& aError)
{
    const GLuint vertex = Compile(GL_VERTEX_SHADER, aVertex, aName, aError);
    if (vertex == 0)
        return 0;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, aFragment, aName, aError);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint isLinked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (isLinked == GL_TRUE)
        return program;
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof(log), nullptr, log);
    aError = std::string("the ") + aName + " shaders do not link: " + log;
    glDeleteProgram(program);
    return 0;
}

} // namespace Engine::GlShaders
