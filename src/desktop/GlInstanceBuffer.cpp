/*
 * Gathers one pass's instances in a CPU array, copies them into a GL buffer and points vertex
 * attributes at one batch of them. Fill data(), call Upload, then for each batch bind its vertex
 * array before calling Attach, which writes into whichever one is bound.
 */
#include "desktop/GlInstanceBuffer.h"

#include <algorithm>

namespace orrivex::desktop {

using engine::Mat4;
using engine::Vec4;

GlInstanceBuffer::~GlInstanceBuffer() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

void GlInstanceBuffer::Upload() {
    if (!buffer_) glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const size_t bytes = data_.size() * sizeof(InstanceData);
    // Grows at least twofold and does not shrink: a first need of 800 bytes gives 800, a next need
    // of 880 gives 1600.
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
    // A fresh store every frame, so the driver need not wait for last frame's draws to finish.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_DYNAMIC_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data_.data());
}

void GlInstanceBuffer::Attach(size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = sizeof(InstanceData);
    const size_t base = first * sizeof(InstanceData);
    // At 80 bytes an instance, `first` 10 starts at byte 800: the columns are at 800, 816, 832 and
    // 848, the colour at 864.
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(4 + c);
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + c * sizeof(Vec4)));
        glVertexAttribDivisor(4 + c, 1);
    }
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + sizeof(Mat4)));
    glVertexAttribDivisor(8, 1);
}

} // namespace orrivex::desktop
