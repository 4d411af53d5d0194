// Removing nodes from a running scene, as a battle does with its bullets and pickups: each
// node has a timer and a repeating action, and they leave, with the frame that follows, in a
// shuffled order and in the order they came. Timed for 1,000, 4,000 and 16,000 nodes; the
// goal is removal cost that grows linearly with their number (the fitted O(N) line and the
// time per node). The work per node is the same at every size; what grows with the largest
// scene is the time memory takes once its nodes no longer fit the processor's caches, most
// of all when they leave in a shuffled order.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

std::vector<Node*> populate(Scene* scene, int count) {
    std::vector<Node*> nodes;
    nodes.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Node* node = Node::create();
        node->schedule([](float) {}, 0.5f, "tick");
        node->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
        scene->addChild(node);
        nodes.push_back(node);
    }
    return nodes;
}

void removeNodes(benchmark::State& state, bool shuffled) {
    auto count = static_cast<int>(state.range(0));
    Director* director = Director::getInstance();
    Random::seed(7);
    for (auto _ : state) {
        state.PauseTiming();
        director->reset();
        Scene* scene = Scene::create();
        director->runWithScene(scene);
        std::vector<Node*> nodes = populate(scene, count);
        director->mainLoop(kFrame);
        if (shuffled) {
            std::shuffle(nodes.begin(), nodes.end(), Random::generator());
        }
        state.ResumeTiming();

        for (Node* node : nodes) {
            node->removeFromParent();
        }
        director->mainLoop(kFrame);
    }
    state.SetComplexityN(count);
    state.counters["per_node"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    director->reset();
}

void BM_RemoveNodesShuffled(benchmark::State& state) {
    removeNodes(state, true);
}

void BM_RemoveNodesInOrder(benchmark::State& state) {
    removeNodes(state, false);
}

}  // namespace

BENCHMARK(BM_RemoveNodesShuffled)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_RemoveNodesInOrder)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
