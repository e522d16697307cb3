// Per-instance data for instanced mesh draws: each instance's model matrix and colour, gathered for a
// whole pass, uploaded in one go, and pointed at from the bound vertex array a batch at a time (GL ES 3
// has no base instance, so a batch moves the attribute pointers to its first instance instead).
// Attributes 4-7 are the matrix columns, 8 the colour.
#pragma once

#include "engine/MathTypes.h"

#include <GLES3/gl3.h>

#include <vector>

namespace orrivex::desktop {

using engine::Mat4;
using engine::Vec4;

struct InstanceData {
    Mat4 model{1.0f};
    Vec4 color{1.0f};
};

class GlInstanceBuffer {
public:
    GlInstanceBuffer() = default;
    ~GlInstanceBuffer();
    GlInstanceBuffer(const GlInstanceBuffer&) = delete;
    GlInstanceBuffer& operator=(const GlInstanceBuffer&) = delete;

    std::vector<InstanceData>& data() { return data_; }
    void Upload();
    // Points the bound vertex array's instance attributes at `first` onwards.
    void Attach(size_t first);

private:
    std::vector<InstanceData> data_;
    GLuint buffer_ = 0;
    size_t capacity_ = 0;
};

} // namespace orrivex::desktop
