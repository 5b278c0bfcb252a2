// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/soundkit/AudioWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace spotfive::soundkit {
namespace {

// Encodes a finished clip into a file in one of two formats. The WAV path writes its header by
// hand through small helpers that put the low byte first on any host, then the samples. The Ogg
// path feeds the samples in chunks to libvorbis, which yields blocks, then packets; libogg gathers
// those into pages, and the pages go to the file.
void Put32(std::ofstream& out, uint32_t v) {
    const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF),
                       char((v >> 24) & 0xFF)};
    out.write(b, 4);
}

void Put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
    out.write(b, 2);
}

}  // namespace

void AudioWriter::WriteWav(const AudioClip& clip, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Two bytes a sample. The sizes stand in the header ahead of the samples, so they are worked
    // out first: one second gives 88200 here and 88236 in the RIFF field.
    const uint32_t bytes = static_cast<uint32_t>(clip.Samples().size() * 2);
    out.write("RIFF", 4);
    // 36 counts the header bytes after this field: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data chunk's own header.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, AudioClip::kRate);
    // Bytes per second, then bytes per sample frame, then bits per sample; all three must change
    // together with the sample format.
    Put32(out, AudioClip::kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    for (float s : clip.Samples()) {
        // Clamped before the conversion, since a value beyond 16 bits would wrap to the opposite
        // sign; 1.5 is written as 32767.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    // A failed open leaves the stream in a failed state that later writes do not clear, so this
    // check reports that too.
    if (!out) throw std::runtime_error(path + ": cannot be written");
}

void AudioWriter::WriteOgg(const AudioClip& clip, const std::string& path, float quality) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(path + ": cannot be written");
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, AudioClip::kRate, quality) != 0) {
        // The C structs have no destructors, so this must be released by hand before throwing.
        vorbis_info_clear(&info);
        throw std::runtime_error(path + ": the Vorbis encoder refused its settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "spotfive-sound");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 5);  // a fixed serial number keeps the files reproducible
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    // A Vorbis stream starts with these three packets in this order. They are flushed below so
    // that the audio begins on a fresh page.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    auto writePage = [&]() {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    while (ogg_stream_flush(&stream, &page) != 0) writePage();

    const auto& samples = clip.Samples();
    size_t done = 0;
    bool end = false;
    while (!end) {
        // 10000 samples go in as 4096, 4096 and 1808; the next pass gets 0, which tells the
        // encoder that the input has ended. An empty clip gets there at once.
        const size_t chunk = std::min<size_t>(4096, samples.size() - done);
        if (chunk == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
            std::copy(samples.begin() + done, samples.begin() + done + chunk, buffer[0]);
            vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
            done += chunk;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // With no packet passed here, the block goes through the bitrate manager, which hands
            // out the packets below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (!end && ogg_stream_pageout(&stream, &page) != 0) {
                    writePage();
                    if (ogg_page_eos(&page)) end = true;
                }
            }
        }
        // Stops the loop after the end was signalled even if no end-of-stream page was seen; the
        // flush below writes whatever is left.
        if (chunk == 0) end = true;
    }
    while (ogg_stream_flush(&stream, &page) != 0) writePage();
    // Torn down in reverse order of set-up, as the block refers to the DSP state and that refers
    // to the info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (!out) throw std::runtime_error(path + ": cannot be written");
}

}  // namespace spotfive::soundkit
