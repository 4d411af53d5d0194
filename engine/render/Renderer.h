#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Retained.h"
#include "engine/render/Image.h"

namespace engine {

class GLProgramState;
class Texture2D;

struct Vertex {
    float x = 0.0f, y = 0.0f;
    uint8_t r = 255, g = 255, b = 255, a = 255;  // premultiplied
    float u = 0.0f, v = 0.0f;
};

// Corners in world (design) coordinates.
struct Quad {
    Vertex bottomLeft, bottomRight, topLeft, topRight;
};

// A colour and opacity as the renderer wants them: colour multiplied by alpha.
Color4B premultipliedColor(const Color3B& color, uint8_t opacity);
// The node-space `box` placed by `transform`, in one colour; texture coordinates are left to
// the caller.
Quad makeQuad(const AffineTransform& transform, const Rect& box, const Color4B& color);
// Texture coordinates that make `quad` show `rect` (texture pixels from the top-left, sized as
// it shows) of a texture of `textureSize`. A rotated rect lies in the texture turned 90 degrees
// clockwise, so its width runs down the texture.
void mapTextureRect(Quad& quad, const Rect& rect, const Size& textureSize, bool rotated);

// The factors a blend function multiplies source and destination colours by.
enum class BlendFactor : uint8_t { ZERO, ONE, SRC_ALPHA, ONE_MINUS_SRC_ALPHA, DST_COLOR };

struct BlendFunc {
    BlendFactor src = BlendFactor::ONE;
    BlendFactor dst = BlendFactor::ONE_MINUS_SRC_ALPHA;

    static constexpr BlendFunc premultiplied() {
        return BlendFunc{BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA};
    }
    static constexpr BlendFunc additive() { return BlendFunc{BlendFactor::ONE, BlendFactor::ONE}; }
    // What is drawn replaces what lay below: for pictures without any transparency.
    static constexpr BlendFunc opaque() { return BlendFunc{BlendFactor::ONE, BlendFactor::ZERO}; }
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }
};

// Where drawing goes: `area` (world units) fills a framebuffer of the given pixel size.
struct RenderView {
    Rect area;
    int pixelWidth = 0;
    int pixelHeight = 0;
    // The GL name of the framebuffer; 0 is the window's.
    unsigned framebuffer = 0;
};

// Batches textured quads and draws them in as few calls as it can. Quads wait until the
// scissor box or the view changes, a frame ends or someone asks for the pixels; then every
// batch of the same texture, blend function and program state (or one that draws like it)
// goes in one call. A quad joins
// an earlier batch of its kind when nothing drawn since then overlaps it, so the picture is the
// one the quads would make one by one in order: only quads that share no pixel change places.
// Quads entirely outside the view are left out. Needs a current GL context.
class Renderer {
public:
    static constexpr size_t kMaxQuadsPerBatch = 8192;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts a frame on `view`, cleared to `clearColor`, with the counters at zero.
    void beginFrame(const RenderView& view, const Color4F& clearColor);
    // Draws what is pending.
    void endFrame() { flush(); }

    // A null state means the engine's sprite program; a null texture flat colour.
    void drawQuad(const Quad& quad, Texture2D* texture, GLProgramState* state,
                  const BlendFunc& blend);
    void flush();

    // Clips later drawing to `area` (world units of the current view), inside any clip
    // already pushed.
    void pushScissor(const Rect& area);
    void popScissor();

    // Redirects drawing (a render texture); the clip stack starts empty there.
    void pushView(const RenderView& view);
    void popView();
    const RenderView& getView() const { return _views.back(); }
    // Binds the current view's framebuffer and viewport again, after someone else bound theirs.
    void bindCurrentView();
    void clear(const Color4F& color);

    // Counted since the frame began.
    unsigned getDrawCalls() const { return _drawCalls; }
    // Every call since the renderer was made, those into render textures between frames too.
    unsigned long long getTotalDrawCalls() const { return _totalDrawCalls; }
    unsigned getQuadCount() const { return _quadCount; }

    // The framebuffer of the current view, top row first.
    Image readPixels();
    // Draws what is pending and waits until the GL has finished everything sent so far. A
    // software GL rasterises on threads of its own, so a frame timed without waiting would
    // leave most of its cost out.
    void finish();

private:
    struct Scissor {
        int x = 0, y = 0;
        int width = 0, height = 0;
        bool operator==(const Scissor& o) const {
            return x == o.x && y == o.y && width == o.width && height == o.height;
        }
    };

    // A box in world units, edges included.
    struct Bounds {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool overlaps(const Bounds& o) const {
            return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
        }
        void include(const Bounds& o);
    };
    // Quads of one texture, program state and blend function, waiting to be drawn; holds
    // its texture and state until then.
    struct Batch {
        Retained<Texture2D> texture;
        Retained<GLProgramState> state;
        BlendFunc blend;
        // Around every quad; and each quad's own box while there are few, since the quads
        // of a HUD's batch lie far apart and their common box would cover the screen.
        Bounds bounds;
        std::vector<Bounds> boxes;
        bool boxesKept = true;
        std::vector<Vertex> vertices;

        bool overlaps(const Bounds& box) const;
        void add(const Bounds& box);
    };
    static constexpr size_t kBoxesKept = 64;
    // How far back a quad looks for a batch to join: enough for a HUD's rows, little enough
    // that a frame of many small batches stays cheap.
    static constexpr size_t kBatchLookBack = 32;

    void drawFlatQuad(const Quad& quad, GLProgramState* state, const BlendFunc& blend);
    void ensureBuffers();
    // Copies `_upload` into the vertex buffer and returns the vertex it starts at.
    size_t uploadVertices();
    Scissor toPixels(const Rect& area) const;
    // Design coordinates of the current view to clip space, applied as quads come in.
    Vertex toClipSpace(const Vertex& vertex) const;
    // The latest waiting batch of that kind that `bounds` may join; null when none may.
    Batch* findBatch(Texture2D* texture, GLProgramState* state, const BlendFunc& blend,
                     const Bounds& bounds);
    Batch& openBatch(Texture2D* texture, GLProgramState* state, const BlendFunc& blend);
    // Lets go of the waiting batches without drawing them.
    void discardBatches();
    void drawBatch(const Batch& batch, size_t firstVertex);

    // The batches waiting, in drawing order; those past `_batchCount` are kept for their
    // storage.
    std::vector<Batch> _batches;
    size_t _batchCount = 0;
    std::vector<Vertex> _upload;

    std::vector<RenderView> _views;
    std::vector<std::vector<Scissor>> _scissors;

    Retained<GLProgramState> _defaultState;
    unsigned _vertexBuffer = 0;
    // The vertex buffer's size, and where the next flush writes into it (both in vertices).
    size_t _vertexCapacity = 0;
    size_t _vertexEnd = 0;
    unsigned _indexBuffer = 0;
    unsigned _generation = 0;

    unsigned _drawCalls = 0;
    unsigned long long _totalDrawCalls = 0;
    unsigned _quadCount = 0;
};

}  // namespace engine
