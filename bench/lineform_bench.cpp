// Opening and saving a cover page in the line form, over pages of growing size: the cost
// per tag must stay flat (no step quadratic in the number of components).
#include "client/linewriter.h"
#include "client/obj_ptr.h"
#include "support/SampleCover.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Returns a raw object that the caller has to release; the benchmarks do so by wrapping it in an
// obj_ptr. Only the tag list grows with `tags`.
obj_t* coverPage(int tags) {
    obj_t* info = obj_create("obj-cvrinfo");
    obj_set_str(info, "cvrname", "Bench");
    obj_set_str(info, "pglength", "letter");
    obj_set_ref(info, "cvrtags", sampleTagList(tags, "To Name", "TimesNewRoman-Bold"));
    return info;
}

std::string lineText(const obj_t* obj) {
    char* buffer = nullptr;
    std::size_t size = 0;
    // open_memstream guarantees the buffer and size only after a flush or close, so the file is
    // closed before the string is built. The buffer is malloc'ed and left to the caller, hence the
    // free once its bytes are copied.
    std::FILE* file = open_memstream(&buffer, &size);
    line_writer writer{file, 0, 0};
    obj_write(obj, line_write_pair, &writer, false);
    std::fclose(file);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

void BM_ReadCoverPage(benchmark::State& state) {
    obj_ptr page(coverPage(static_cast<int>(state.range(0))));
    const std::string text = lineText(page.get());
    for (auto _ : state) {
        // The obj_ptr goes out of scope inside the loop, so the time covers releasing the object
        // as well as parsing it.
        obj_ptr read(obj_read_text(nullptr, text.data(), text.size(), nullptr));
        benchmark::DoNotOptimize(read.get());
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_WriteCoverPage(benchmark::State& state) {
    obj_ptr page(coverPage(static_cast<int>(state.range(0))));
    std::FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state) {
        line_writer writer{sink, 0, 0};
        benchmark::DoNotOptimize(obj_write(page.get(), line_write_pair, &writer, false));
    }
    std::fclose(sink);
    state.SetComplexityN(state.range(0));
}

void BM_CopyCoverPage(benchmark::State& state) {
    obj_ptr page(coverPage(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        obj_ptr copy(obj_copy(page.get()));
        benchmark::DoNotOptimize(copy.get());
    }
    state.SetComplexityN(state.range(0));
}

// The sizes are 50, 64, 256, 1024 and 3200: both ends plus the powers of 4 between them.
// Complexity() fits the times against the N each benchmark sets, the tag count.
BENCHMARK(BM_ReadCoverPage)->RangeMultiplier(4)->Range(50, 3200)->Complexity();
BENCHMARK(BM_WriteCoverPage)->RangeMultiplier(4)->Range(50, 3200)->Complexity();
BENCHMARK(BM_CopyCoverPage)->RangeMultiplier(4)->Range(50, 3200)->Complexity();

} // namespace
