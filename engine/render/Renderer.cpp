/*
 * Collects quads into batches and sends them to GL with as few draw calls as the painting order
 * allows. drawQuad drops what lies outside the view, finds or opens a batch and stores clip-space
 * vertices; flush uploads the batches together and draws them in order. Waiting quads depend on
 * the current view, scissor and framebuffer, so whatever changes one of these flushes first.
 * beginFrame must run before anything is drawn, because it creates the GL buffers and resets the
 * view and scissor stacks.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/DynamicAtlas.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// The vertex buffer holds a few full batches, so that frames of flushes follow one another
// through it before its storage has to be given up.
constexpr size_t kVertexBufferBatches = 4;

GLenum glFactor(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::ZERO:
            return GL_ZERO;
        case BlendFactor::ONE:
            return GL_ONE;
        case BlendFactor::SRC_ALPHA:
            return GL_SRC_ALPHA;
        case BlendFactor::ONE_MINUS_SRC_ALPHA:
            return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DST_COLOR:
            return GL_DST_COLOR;
    }
    return GL_ONE;
}

}  // namespace

Color4B premultipliedColor(const Color3B& color, uint8_t opacity) {
    auto scale = [opacity](uint8_t channel) {
        // Adding 127 rounds to nearest: channel 200 at opacity 128 becomes 100.
        return static_cast<uint8_t>((channel * unsigned{opacity} + 127) / 255);
    };
    return Color4B(scale(color.r), scale(color.g), scale(color.b), opacity);
}

Quad makeQuad(const AffineTransform& transform, const Rect& box, const Color4B& color) {
    Quad quad;
    Vertex* corners[4] = {&quad.bottomLeft, &quad.bottomRight, &quad.topLeft, &quad.topRight};
    const Vec2 points[4] = {Vec2(box.getMinX(), box.getMinY()), Vec2(box.getMaxX(), box.getMinY()),
                            Vec2(box.getMinX(), box.getMaxY()), Vec2(box.getMaxX(), box.getMaxY())};
    // Each corner is transformed by itself, so a rotated or skewed box keeps its shape. Texture
    // coordinates are not set here; mapTextureRect fills them in.
    for (int i = 0; i < 4; ++i) {
        Vec2 world = transform.apply(points[i]);
        corners[i]->x = world.x;
        corners[i]->y = world.y;
        corners[i]->r = color.r;
        corners[i]->g = color.g;
        corners[i]->b = color.b;
        corners[i]->a = color.a;
    }
    return quad;
}

void mapTextureRect(Quad& quad, const Rect& rect, const Size& textureSize, bool rotated) {
    // `rect` gives the size of the upright picture, so a rotated one covers height by width in the
    // texture. A 20 x 10 picture stored rotated takes 10 across and 20 down.
    float spanX = rotated ? rect.size.height : rect.size.width;
    float spanY = rotated ? rect.size.width : rect.size.height;
    float left = rect.origin.x / textureSize.width;
    float right = (rect.origin.x + spanX) / textureSize.width;
    float top = rect.origin.y / textureSize.height;
    float bottom = (rect.origin.y + spanY) / textureSize.height;
    if (rotated) {
        // The picture lies a quarter turn clockwise in the texture: its top edge runs down the
        // right side of the stored area, so topLeft takes (right, top) and topRight (right,
        // bottom).
        quad.bottomLeft.u = left, quad.bottomLeft.v = top;
        quad.bottomRight.u = left, quad.bottomRight.v = bottom;
        quad.topLeft.u = right, quad.topLeft.v = top;
        quad.topRight.u = right, quad.topRight.v = bottom;
    } else {
        // v grows downwards from the picture's first row, so the bottom corners take the larger v.
        quad.bottomLeft.u = left, quad.bottomLeft.v = bottom;
        quad.bottomRight.u = right, quad.bottomRight.v = bottom;
        quad.topLeft.u = left, quad.topLeft.v = top;
        quad.topRight.u = right, quad.topRight.v = top;
    }
}

void Renderer::Bounds::include(const Bounds& o) {
    minX = std::min(minX, o.minX);
    minY = std::min(minY, o.minY);
    maxX = std::max(maxX, o.maxX);
    maxY = std::max(maxY, o.maxY);
}

bool Renderer::Batch::overlaps(const Bounds& box) const {
    if (!bounds.overlaps(box)) {
        return false;
    }
    // The overall bounds also cover gaps between quads, so the single boxes decide while the list
    // is complete. Once it is not, the answer has to be yes, or a quad could slip beneath one it
    // should cover.
    return !boxesKept || std::any_of(boxes.begin(), boxes.end(),
                                     [&box](const Bounds& kept) { return kept.overlaps(box); });
}

void Renderer::Batch::add(const Bounds& box) {
    bounds.include(box);
    if (boxesKept && boxes.size() < kBoxesKept) {
        boxes.push_back(box);
    } else {
        // This box is not in the list, so the list can no longer prove that something is free of
        // overlap. The flag stays down until openBatch reuses the slot.
        boxesKept = false;
    }
}

Renderer::Renderer() {
    _defaultState.reset(
        GLProgramState::createWithGLProgramName(GLProgramCache::kPositionTextureColor));
    // The bottom view and its scissor list are always present, so getView and _scissors.back()
    // have something to return. The two stacks grow and shrink together.
    _views.push_back(RenderView());
    _scissors.emplace_back();
}

Renderer::~Renderer() {
    discardBatches();
    // Buffer names belong to the GL generation that made them. After a change of generation the
    // same numbers could name other objects, so they are not deleted.
    if (isGLReady() && _generation == getGLGeneration()) {
        glDeleteBuffers(1, &_vertexBuffer);
        glDeleteBuffers(1, &_indexBuffer);
    }
}

void Renderer::ensureBuffers() {
    // Buffers from an earlier GL generation are gone with it, so a new generation makes both again
    // and starts writing at vertex 0.
    if (_vertexBuffer != 0 && _generation == getGLGeneration()) {
        return;
    }
    _generation = getGLGeneration();
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    _vertexCapacity = kVertexBufferBatches * kMaxQuadsPerBatch * 4;
    _vertexEnd = 0;
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCapacity * sizeof(Vertex)),
                 nullptr, GL_STREAM_DRAW);
    std::vector<GLushort> indices(kMaxQuadsPerBatch * 6);
    for (size_t quad = 0; quad < kMaxQuadsPerBatch; ++quad) {
        // Four vertices a quad: quad 1 gets 4, 5, 6, 6, 5, 7. Indices are 16 bits wide, so a batch
        // may hold at most 16384 quads.
        auto first = static_cast<GLushort>(quad * 4);
        // bottom-left, bottom-right, top-left; then top-left, bottom-right, top-right
        const GLushort corners[6] = {0, 1, 2, 2, 1, 3};
        for (size_t i = 0; i < 6; ++i) {
            indices[quad * 6 + i] = static_cast<GLushort>(first + corners[i]);
        }
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
}

void Renderer::beginFrame(const RenderView& view, const Color4F& clearColor) {
    ensureBuffers();
    // Quads left from an unfinished frame must go before clear below, whose flush would otherwise
    // draw them.
    discardBatches();
    _views.assign(1, view);
    _scissors.assign(1, {});
    _drawCalls = 0;
    _quadCount = 0;
    bindCurrentView();
    clear(clearColor);
}

void Renderer::bindCurrentView() {
    const RenderView& view = getView();
    glBindFramebuffer(GL_FRAMEBUFFER, view.framebuffer);
    glViewport(0, 0, view.pixelWidth, view.pixelHeight);
}

void Renderer::clear(const Color4F& color) {
    // Quads queued earlier belong under the clear, so they are drawn before it.
    flush();
    // glClear obeys the scissor, which would leave the rest of the view uncleared. The next flush
    // that draws sets the test again from the stack.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(color.r, color.g, color.b, color.a);
    // Nothing draws with depth or stencil; clearing them would cost a software GL a pass over
    // two more buffers the size of the screen.
    glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::drawQuad(const Quad& quad, Texture2D* texture, GLProgramState* state,
                        const BlendFunc& blend) {
    if (texture == nullptr) {
        drawFlatQuad(quad, state, blend);
        return;
    }
    if (state == nullptr) {
        state = _defaultState.get();
    }
    const Vertex* corners[4] = {&quad.bottomLeft, &quad.bottomRight, &quad.topLeft, &quad.topRight};
    // The box starts at one corner and grows over all four, since a rotated or mirrored quad may
    // have its extremes at any of them.
    Bounds bounds{quad.bottomLeft.x, quad.bottomLeft.y, quad.bottomLeft.x, quad.bottomLeft.y};
    for (const Vertex* corner : corners) {
        bounds.include(Bounds{corner->x, corner->y, corner->x, corner->y});
    }
    const Rect& area = getView().area;
    if (!bounds.overlaps(Bounds{area.getMinX(), area.getMinY(), area.getMaxX(), area.getMaxY()})) {
        return;
    }
    Batch* batch = findBatch(texture, state, blend, bounds);
    if (batch == nullptr) {
        batch = &openBatch(texture, state, blend);
        // openBatch leaves the old bounds of a reused slot in place, so they are replaced before
        // add widens them.
        batch->bounds = bounds;
    }
    batch->add(bounds);
    for (const Vertex* corner : corners) {
        // Converted now, with the view the quad was queued under. The corner order must match the
        // one the index buffer is built for.
        batch->vertices.push_back(toClipSpace(*corner));
    }
}

void Renderer::drawFlatQuad(const Quad& quad, GLProgramState* state, const BlendFunc& blend) {
    // From the shared page's white pixel rather than a texture of its own, so that a dialog's
    // shade or a bar joins the batches of the text and the HUD's pictures around it.
    const DynamicAtlas::Region white = DynamicAtlas::getInstance()->getWhitePixel();
    if (white.texture == nullptr) {
        return;
    }
    // All four corners get the middle of the white region, so the whole quad samples a single
    // point.
    const float u = white.rect.getMidX() / static_cast<float>(white.texture->getPixelsWide());
    const float v = white.rect.getMidY() / static_cast<float>(white.texture->getPixelsHigh());
    Quad flat = quad;
    for (Vertex* corner : {&flat.bottomLeft, &flat.bottomRight, &flat.topLeft, &flat.topRight}) {
        corner->u = u;
        corner->v = v;
    }
    drawQuad(flat, white.texture, state, blend);
}

Renderer::Batch* Renderer::findBatch(Texture2D* texture, GLProgramState* state,
                                     const BlendFunc& blend, const Bounds& bounds) {
    // Looks back over at most kBatchLookBack batches; the comparison keeps the unsigned
    // subtraction from wrapping when there are fewer.
    size_t oldest = _batchCount > kBatchLookBack ? _batchCount - kBatchLookBack : 0;
    for (size_t i = _batchCount; i-- > oldest;) {
        Batch& batch = _batches[i];
        // Tested before overlap, because quads inside one batch keep their order and may cover
        // each other. A matching batch that is full is treated like any other and can block the
        // search. drawsLike comes last as it may compare whole uniform maps.
        if (batch.texture.get() == texture && batch.blend == blend &&
            batch.vertices.size() < kMaxQuadsPerBatch * 4 && batch.state->drawsLike(*state)) {
            return &batch;
        }
        // It would be drawn over what it must cover.
        if (batch.overlaps(bounds)) {
            return nullptr;
        }
    }
    return nullptr;
}

Renderer::Batch& Renderer::openBatch(Texture2D* texture, GLProgramState* state,
                                     const BlendFunc& blend) {
    // Slots past _batchCount remain from earlier flushes and are reused, so their vectors need not
    // allocate again.
    if (_batchCount == _batches.size()) {
        _batches.emplace_back();
    }
    Batch& batch = _batches[_batchCount++];
    batch.texture.reset(texture);
    batch.state.reset(state);
    batch.blend = blend;
    batch.vertices.clear();
    batch.boxes.clear();
    batch.boxesKept = true;
    return batch;
}

void Renderer::discardBatches() {
    for (size_t i = 0; i < _batchCount; ++i) {
        // Texture and state are released here, so an idle slot does not keep them alive. The slots
        // themselves stay for openBatch.
        _batches[i].texture.reset();
        _batches[i].state.reset();
        _batches[i].vertices.clear();
    }
    _batchCount = 0;
}

void Renderer::flush() {
    if (_batchCount == 0) {
        return;
    }
    // All batches go up in one piece, and firstVertex then walks through it in the same order.
    _upload.clear();
    for (size_t i = 0; i < _batchCount; ++i) {
        _upload.insert(_upload.end(), _batches[i].vertices.begin(), _batches[i].vertices.end());
    }
    size_t firstVertex = uploadVertices();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glEnableVertexAttribArray(GLProgram::kPosition);
    glEnableVertexAttribArray(GLProgram::kColor);
    glEnableVertexAttribArray(GLProgram::kTexCoord);
    // One scissor serves every batch here, since pushScissor and popScissor flush before they
    // change it.
    const std::vector<Scissor>& clips = _scissors.back();
    if (clips.empty()) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glEnable(GL_SCISSOR_TEST);
        glScissor(clips.back().x, clips.back().y, clips.back().width, clips.back().height);
    }
    for (size_t i = 0; i < _batchCount; ++i) {
        drawBatch(_batches[i], firstVertex);
        // Advances even when drawBatch drew nothing, because the vertices of the skipped batch
        // were uploaded too.
        firstVertex += _batches[i].vertices.size();
    }
    discardBatches();
}

size_t Renderer::uploadVertices() {
    // Each flush writes after the last one, into storage no earlier draw reads, so the GL never
    // waits for those draws to finish. Only when the buffer is full is its storage given up for
    // new (what was drawn from it keeps the old until done), and only a flush bigger than all
    // of it makes it grow.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // With room for 64 vertices and 60 used, a flush of 8 does not fit: new storage is taken, the
    // 8 go in at 0 and the next flush starts at 8.
    if (_vertexEnd + _upload.size() > _vertexCapacity) {
        _vertexCapacity = std::max(_vertexCapacity, _upload.size());
        _vertexEnd = 0;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCapacity * sizeof(Vertex)),
                     nullptr, GL_STREAM_DRAW);
    }
    size_t first = _vertexEnd;
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(Vertex)),
                    static_cast<GLsizeiptr>(_upload.size() * sizeof(Vertex)), _upload.data());
    _vertexEnd += _upload.size();
    return first;
}

void Renderer::drawBatch(const Batch& batch, size_t firstVertex) {
    GLuint textureName = batch.texture->getName();
    // A program that cannot be built drops the batch, which is then not counted as a draw call.
    if (!batch.state->apply()) {
        return;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textureName);
    // Without blending a software GL neither reads what lies below nor mixes with it.
    if (batch.blend == BlendFunc::opaque()) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(glFactor(batch.blend.src), glFactor(batch.blend.dst));
    }
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // The index buffer counts from 0 for each batch, so the attribute pointers are moved to the
    // batch's first vertex instead.
    const size_t base = firstVertex * sizeof(Vertex);
    glVertexAttribPointer(GLProgram::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Vertex, x)));
    // Normalised, so colour bytes 0 to 255 reach the shader as 0.0 to 1.0.
    glVertexAttribPointer(GLProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Vertex, r)));
    glVertexAttribPointer(GLProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Vertex, u)));
    size_t quads = batch.vertices.size() / 4;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr);
    ++_drawCalls;
    ++_totalDrawCalls;
    _quadCount += static_cast<unsigned>(quads);
}

Renderer::Scissor Renderer::toPixels(const Rect& area) const {
    const RenderView& view = getView();
    float sx = view.area.size.width > 0.0f ? view.pixelWidth / view.area.size.width : 0.0f;
    float sy = view.area.size.height > 0.0f ? view.pixelHeight / view.area.size.height : 0.0f;
    Scissor box;
    // Edges are rounded, not sizes, so neighbouring areas share an edge without a gap. At 1.5
    // pixels a unit, 0 to 33 becomes 0 to 50 and 33 to 66 becomes 50 to 99.
    box.x = static_cast<int>(std::floor((area.getMinX() - view.area.getMinX()) * sx + 0.5f));
    box.y = static_cast<int>(std::floor((area.getMinY() - view.area.getMinY()) * sy + 0.5f));
    auto right = static_cast<int>(std::floor((area.getMaxX() - view.area.getMinX()) * sx + 0.5f));
    auto top = static_cast<int>(std::floor((area.getMaxY() - view.area.getMinY()) * sy + 0.5f));
    // glScissor refuses a negative size, so an inverted area becomes an empty one.
    box.width = std::max(0, right - box.x);
    box.height = std::max(0, top - box.y);
    return box;
}

void Renderer::pushScissor(const Rect& area) {
    // Quads already queued were meant for the old clip.
    flush();
    Scissor box = toPixels(area);
    std::vector<Scissor>& clips = _scissors.back();
    if (!clips.empty()) {
        const Scissor& outer = clips.back();
        // An inner clip can only narrow the outer one. The far edges are taken before box.x and
        // box.y move: 40 to 90 inside 10 to 60 gives x 40, width 20. Areas that do not meet end
        // with size 0.
        int right = std::min(box.x + box.width, outer.x + outer.width);
        int top = std::min(box.y + box.height, outer.y + outer.height);
        box.x = std::max(box.x, outer.x);
        box.y = std::max(box.y, outer.y);
        box.width = std::max(0, right - box.x);
        box.height = std::max(0, top - box.y);
    }
    clips.push_back(box);
}

void Renderer::popScissor() {
    flush();
    // A pop without a matching push is ignored, and it cannot reach the clips of an outer view.
    if (!_scissors.back().empty()) {
        _scissors.back().pop_back();
    }
}

void Renderer::pushView(const RenderView& view) {
    flush();
    _views.push_back(view);
    // The new view starts unclipped, since the outer clips are in pixels of another view.
    _scissors.emplace_back();
    bindCurrentView();
}

void Renderer::popView() {
    flush();
    // The bottom view set by beginFrame is never removed.
    if (_views.size() > 1) {
        _views.pop_back();
        _scissors.pop_back();
    }
    bindCurrentView();
}

Vertex Renderer::toClipSpace(const Vertex& vertex) const {
    const Rect& area = getView().area;
    // A view without size divides by 1 instead of 0.
    float wide = area.size.width != 0.0f ? area.size.width : 1.0f;
    float high = area.size.height != 0.0f ? area.size.height : 1.0f;
    Vertex clip = vertex;
    // Maps the view's area to -1 to 1: in an area from 0 to 200, x = 50 gives 100 / 200 - 1 =
    // -0.5.
    clip.x = (vertex.x - area.getMinX()) * 2.0f / wide - 1.0f;
    clip.y = (vertex.y - area.getMinY()) * 2.0f / high - 1.0f;
    return clip;
}

void Renderer::finish() {
    flush();
    glFinish();
}

Image Renderer::readPixels() {
    // Quads still waiting would be missing from the picture.
    flush();
    const RenderView& view = getView();
    std::vector<uint8_t> pixels(static_cast<size_t>(view.pixelWidth) * view.pixelHeight * 4);
    // Rows of four-byte pixels are always a multiple of 4, so GL adds no padding and the rows fit
    // the buffer exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, view.pixelWidth, view.pixelHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    Image image;
    // What was blended into the target is taken as premultiplied, so it is not multiplied again. A
    // view without pixels is refused here and gives an empty image.
    image.initWithRGBA(view.pixelWidth, view.pixelHeight, std::move(pixels), true);
    image.flipVertically();
    return image;
}

}  // namespace engine
