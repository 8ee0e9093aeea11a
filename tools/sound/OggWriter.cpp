/*
 * Encodes an interleaved float clip as an Ogg Vorbis file with libvorbis in variable-bitrate mode.
 * Encoder owns the codec and Ogg stream state and frees it on every way out. writeOgg writes the
 * three header packets, then feeds the samples in blocks of 4096 frames. After each block it
 * writes whatever full pages are ready, and at the end it marks end of stream and flushes the
 * rest.
 */
#include "tools/sound/OggWriter.hpp"

#include <algorithm>
#include <fstream>
#include <vorbis/vorbisenc.h>

namespace {

// The quality passed to vorbis_encode_init_vbr.
constexpr float quality = 0.4f;
constexpr std::size_t blockFrames = 4096;

// The libvorbis state of one file, released whatever way the encoding ends.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Set only once every init step has run; if VBR setup fails, the stream, block and dsp state
    // were never initialised, so the destructor must not clear them.
    bool ready = false;

    Encoder(unsigned channels, int serial) {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
        if (vorbis_encode_init_vbr(&info, static_cast<long>(channels), sampleRate, quality) != 0)
            return;
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, serial);
        ready = true;
    }

    ~Encoder() {
        if (ready) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        // Info and comment are initialised in every case, so they are always cleared.
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }

    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void writePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

void writeHeaders(Encoder& encoder, std::ofstream& out) {
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &identification, &comments,
                              &codebooks);
    ogg_stream_packetin(&encoder.stream, &identification);
    ogg_stream_packetin(&encoder.stream, &comments);
    ogg_stream_packetin(&encoder.stream, &codebooks);
    ogg_page page;
    // Flush, not pageout, forces the headers onto pages of their own before any audio page.
    while (ogg_stream_flush(&encoder.stream, &page) != 0)
        writePage(out, page);
}

// Hands every block the encoder has ready to the stream and writes full pages.
void drainBlocks(Encoder& encoder, std::ofstream& out) {
    while (vorbis_analysis_blockout(&encoder.dsp, &encoder.block) == 1) {
        vorbis_analysis(&encoder.block, nullptr);
        vorbis_bitrate_addblock(&encoder.block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&encoder.dsp, &packet) == 1) {
            ogg_stream_packetin(&encoder.stream, &packet);
            ogg_page page;
            // Pageout returns a page only once enough data has gathered; partial pages wait for
            // later packets or the final flush.
            while (ogg_stream_pageout(&encoder.stream, &page) != 0)
                writePage(out, page);
        }
    }
}

void submitFrames(Encoder& encoder, const Clip& clip, std::size_t first, std::size_t count) {
    // libvorbis gives one planar buffer per channel, so the interleaved samples are split across
    // them here.
    float** buffer = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(count));
    for (std::size_t frame = 0; frame < count; ++frame)
        for (unsigned channel = 0; channel < clip.channels; ++channel)
            buffer[channel][frame] = clip.samples[(first + frame) * clip.channels + channel];
    vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(count));
}

} // namespace

bool writeOgg(const std::string& path, const Clip& clip, int serial) {
    Encoder encoder(clip.channels, serial);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!encoder.ready || !out)
        return false;
    writeHeaders(encoder, out);
    // Integer division drops a trailing partial frame; channels must be nonzero.
    const std::size_t frames = clip.samples.size() / clip.channels;
    for (std::size_t first = 0; first < frames; first += blockFrames) {
        // Example: 10000 frames go in as blocks of 4096, 4096 and 1808.
        submitFrames(encoder, clip, first, std::min(blockFrames, frames - first));
        drainBlocks(encoder, out);
    }
    // Zero frames written marks the end of the stream.
    vorbis_analysis_wrote(&encoder.dsp, 0);
    drainBlocks(encoder, out);
    ogg_page page;
    while (ogg_stream_flush(&encoder.stream, &page) != 0)
        writePage(out, page);
    // A failed write leaves the stream false, so this also reports errors from any earlier page.
    return static_cast<bool>(out);
}
