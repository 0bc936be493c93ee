#include "engine/Texture.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace engine {

namespace {

uint32_t be32(const unsigned char* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }
uint16_t be16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

bool pngSize(std::ifstream& in, int& w, int& h) {
    unsigned char hdr[24];
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(hdr), sizeof hdr)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; ++i)
        if (hdr[i] != sig[i]) return false;
    if (hdr[12] != 'I' || hdr[13] != 'H' || hdr[14] != 'D' || hdr[15] != 'R') return false;
    uint32_t ww = be32(hdr + 16), hh = be32(hdr + 20);
    if (ww == 0 || hh == 0 || ww > 1u << 15 || hh > 1u << 15) return false;
    w = static_cast<int>(ww);
    h = static_cast<int>(hh);
    return true;
}

bool jpegSize(std::ifstream& in, int& w, int& h) {
    in.seekg(0);
    unsigned char soi[2];
    if (!in.read(reinterpret_cast<char*>(soi), 2) || soi[0] != 0xFF || soi[1] != 0xD8) return false;
    // Walk the segments up to a start-of-frame marker.
    for (int guard = 0; guard < 1000; ++guard) {
        unsigned char m[2];
        if (!in.read(reinterpret_cast<char*>(m), 2)) return false;
        if (m[0] != 0xFF) return false;
        unsigned char marker = m[1];
        while (marker == 0xFF) {
            if (!in.read(reinterpret_cast<char*>(&marker), 1)) return false;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;
        unsigned char lenb[2];
        if (!in.read(reinterpret_cast<char*>(lenb), 2)) return false;
        uint16_t len = be16(lenb);
        if (len < 2) return false;
        bool sof = (marker >= 0xC0 && marker <= 0xCF) && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            unsigned char f[5];
            if (!in.read(reinterpret_cast<char*>(f), 5)) return false;
            h = be16(f + 1);
            w = be16(f + 3);
            return w > 0 && h > 0;
        }
        in.seekg(len - 2, std::ios::cur);
    }
    return false;
}

}  // namespace

bool readImageSize(const std::string& fullPath, int& width, int& height) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return false;
    if (pngSize(in, width, height)) return true;
    in.clear();
    return jpegSize(in, width, height);
}

}  // namespace engine
