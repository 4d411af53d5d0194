/*
 * Turns float samples into 16-bit PCM, encodes them in memory with LAME and writes the file only
 * once encoding and flushing have both succeeded.
 */
#include "Mp3Writer.h"

#include <lame/lame.h>

#include <cmath>
#include <fstream>

#include "Synth.h"

namespace gen {

bool writeMp3(const std::string& path, const std::vector<float>& samples, int kbps) {
    lame_global_flags* lame = lame_init();
    if (!lame)
        return false;
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_in_samplerate(lame, kSampleRate);
    lame_set_out_samplerate(lame, kSampleRate);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 0);
    // Applies the settings above, so it has to follow them and precede encoding.
    bool ok = lame_init_params(lame) >= 0;

    std::vector<short> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        pcm[i] =
            static_cast<short>(std::lround(std::fmax(-1.0f, std::fmin(1.0f, samples[i])) * 32767));
    }
    // The size lame asks for: 1.25 x samples + 7200 bytes.
    std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200);
    int written =
        ok ? lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()),
                                mp3.data(), static_cast<int>(mp3.size()))
           : -1;
    // LAME holds back samples until it has whole frames. The flush appends the remainder right
    // after the bytes already written, and must come before the encoder is closed.
    int flushed = written >= 0 ? lame_encode_flush(lame, mp3.data() + written,
                                                   static_cast<int>(mp3.size()) - written)
                               : -1;
    lame_close(lame);
    if (written < 0 || flushed < 0)
        return false;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(mp3.data()), written + flushed);
    return static_cast<bool>(file);
}

}  // namespace gen
