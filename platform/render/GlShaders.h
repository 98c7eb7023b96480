#pragma once

// Private to the GL backend: the shader sources and a program builder.

#include <epoxy/gl.h>

#include <string>

namespace Engine::GlShaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kShadowCopyFragment;
extern const char* const kEdgeVertex;
extern const char* const kEdgeFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

/// Compiles and links a program; 0 and aError (with the compiler's log) on failure.
[[nodiscard]] GLuint BuildProgram(const char* aName, const char* aVertex, const char* aFragment, std::string& aError);

} // namespace Engine::GlShaders
