/*
 * Turns a note list into sound in two independent steps: one computes samples in memory, the other
 * encodes such samples as one mono Ogg Vorbis stream on disk. The steps share only SAMPLE_RATE,
 * which fixes both the length of a note in samples and the rate given to the encoder, so changing
 * it in just one place would shift pitch and speed. Nothing is kept between calls, so equal
 * arguments give equal samples.
 */
#include "SoundSynth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace resgen {

std::vector<float> SoundSynth::synthesise(const std::vector<Note>& notes, Wave wave, float volume) {
    std::vector<float> out;
    uint32_t noise = 0x2545F491u;  // fixed seed: the same sound every build
    // Carried across notes, so the wave goes on from where the last note left it; a rest leaves it
    // untouched.
    double phase = 0;
    for (const Note& n : notes) {
        int count = std::max(1, static_cast<int>(std::lround(n.seconds * SAMPLE_RATE)));
        // The ramps are capped at 110 and 551 samples, and at a quarter and a third of the note,
        // so they never overlap. A 0.1 s note has 2205 samples and gets both full caps; a
        // 100-sample note gets 25 and 33.
        int rise = std::min(count / 4, SAMPLE_RATE / 200);
        int fall = std::min(count / 3, SAMPLE_RATE / 40);
        for (int i = 0; i < count; ++i) {
            float envelope = 1;
            if (i < rise) envelope = static_cast<float>(i) / std::max(1, rise);
            if (count - i < fall) envelope = std::min(envelope, static_cast<float>(count - i) / std::max(1, fall));
            float v = 0;
            if (n.frequency > 0) {
                if (wave == Wave::Noise) {
                    // Xorshift step: a non-zero state never becomes zero, so the noise cannot get
                    // stuck.
                    noise ^= noise << 13;
                    noise ^= noise >> 17;
                    noise ^= noise << 5;
                    // Maps the 32-bit range onto -1..1, centred on 0.
                    v = static_cast<float>(noise) / 2147483648.0f - 1.0f;
                    // A low rumble under the noise gives it the note's pitch.
                    v = 0.5f * v + 0.5f * static_cast<float>(std::sin(phase));
                } else {
                    // The octave above, quietly, makes the tone less bare.
                    v = static_cast<float>(0.8 * std::sin(phase) + 0.2 * std::sin(2 * phase));
                }
                phase += 2 * M_PI * n.frequency / SAMPLE_RATE;
            }
            out.push_back(std::clamp(v * envelope * volume, -1.0f, 1.0f));
        }
    }
    return out;
}

engine::Status SoundSynth::writeOgg(const std::string& path, const std::vector<float>& samples, int serial) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return engine::Status::failure(path + ": cannot write");

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, SAMPLE_RATE, 0.2f) != 0) {
        vorbis_info_clear(&info);
        return engine::Status::failure(path + ": the encoder refused the settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    ogg_page page;
    ogg_packet packet;
    auto writePage = [&file](const ogg_page& p) {
        file.write(reinterpret_cast<const char*>(p.header), p.header_len);
        file.write(reinterpret_cast<const char*>(p.body), p.body_len);
    };

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    while (ogg_stream_flush(&stream, &page) != 0) writePage(page);

    const size_t chunk = 1024;
    // 2205 samples go in as 1024, 1024 and 157, then a pass with n == 0 marks the end and drains
    // the last blocks before leaving. Empty input goes straight to that pass.
    for (size_t at = 0;;) {
        size_t n = std::min(chunk, samples.size() - at);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            std::copy(samples.begin() + static_cast<std::ptrdiff_t>(at),
                      samples.begin() + static_cast<std::ptrdiff_t>(at + n), buffer[0]);
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            // Packets come out through the bitrate manager, which is why the analysis call above
            // gets no packet of its own.
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) writePage(page);
            }
        }
        if (n == 0) break;
    }
    while (ogg_stream_flush(&stream, &page) != 0) writePage(page);

    // Torn down in reverse order of setup: the block and the encoder state refer to info, so it
    // goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // Stream errors stick, so this one check also catches a page write that failed earlier.
    if (!file.flush()) return engine::Status::failure(path + ": cannot write");
    return engine::Status::success();
}

}  // namespace resgen
