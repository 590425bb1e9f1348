#pragma once

#include <cstdint>
#include <cstring>

#include "image/PixelLayout.h"
#include "platform/Surface.h"

// Per-format pixel access for the software drawing routines. Each routine picks one of the four
// layouts once per call and runs a loop instantiated for it, so the inner loops hold no format
// switches. Every blend is c = d + floor((s - d) * a / 256) per channel on the channel's own
// width, computed as (s * a + d * (256 - a)) >> 8, which is the same value; a weight of 255 is
// therefore not a copy. The fourth byte of a 32-bit pixel is never changed.

// Three channels of a flat COLORREF colour (red in the low byte), cut to a layout's widths.
struct ChannelColor {
    int red;
    int green;
    int blue;
};

struct Pixel565 {
    using Value = uint16_t;
    static constexpr int kBytes = 2;
    static Value Load(const uint8_t* p) { Value v; std::memcpy(&v, p, 2); return v; }
    static void Store(uint8_t* p, Value v) { std::memcpy(p, &v, 2); }
    static ChannelColor Cut(uint32_t colorRef)
    {
        return {static_cast<int>(colorRef & 0xFF) >> 3, static_cast<int>((colorRef >> 8) & 0xFF) >> 2,
                static_cast<int>((colorRef >> 16) & 0xFF) >> 3};
    }
    static Value Pack(const ChannelColor& c) { return static_cast<Value>(c.red << 11 | c.green << 5 | c.blue); }
    static Value Blend(Value d, Value s, int a)
    {
        const int na = 256 - a;
        const int r = ((s >> 11) * a + (d >> 11) * na) >> 8;
        const int g = (((s >> 5) & 0x3F) * a + ((d >> 5) & 0x3F) * na) >> 8;
        const int b = ((s & 0x1F) * a + (d & 0x1F) * na) >> 8;
        return static_cast<Value>(r << 11 | g << 5 | b);
    }
    static Value BlendColor(Value d, const ChannelColor& c, int a)
    {
        const int na = 256 - a;
        const int r = (c.red * a + (d >> 11) * na) >> 8;
        const int g = (c.green * a + ((d >> 5) & 0x3F) * na) >> 8;
        const int b = (c.blue * a + (d & 0x1F) * na) >> 8;
        return static_cast<Value>(r << 11 | g << 5 | b);
    }
};

struct Pixel555 {
    using Value = uint16_t;
    static constexpr int kBytes = 2;
    static Value Load(const uint8_t* p) { Value v; std::memcpy(&v, p, 2); return v; }
    static void Store(uint8_t* p, Value v) { std::memcpy(p, &v, 2); }
    static ChannelColor Cut(uint32_t colorRef)
    {
        return {static_cast<int>(colorRef & 0xFF) >> 3, static_cast<int>((colorRef >> 8) & 0xFF) >> 3,
                static_cast<int>((colorRef >> 16) & 0xFF) >> 3};
    }
    static Value Pack(const ChannelColor& c) { return static_cast<Value>(c.red << 10 | c.green << 5 | c.blue); }
    // The top bit of a 5-5-5 pixel is no channel; blends keep the target's.
    static Value Blend(Value d, Value s, int a)
    {
        const int na = 256 - a;
        const int r = (((s >> 10) & 0x1F) * a + ((d >> 10) & 0x1F) * na) >> 8;
        const int g = (((s >> 5) & 0x1F) * a + ((d >> 5) & 0x1F) * na) >> 8;
        const int b = ((s & 0x1F) * a + (d & 0x1F) * na) >> 8;
        return static_cast<Value>((d & 0x8000) | r << 10 | g << 5 | b);
    }
    static Value BlendColor(Value d, const ChannelColor& c, int a)
    {
        const int na = 256 - a;
        const int r = (c.red * a + ((d >> 10) & 0x1F) * na) >> 8;
        const int g = (c.green * a + ((d >> 5) & 0x1F) * na) >> 8;
        const int b = (c.blue * a + (d & 0x1F) * na) >> 8;
        return static_cast<Value>((d & 0x8000) | r << 10 | g << 5 | b);
    }
};

// 24-bit pixels are handled as the three bytes blue, green, red packed in the low bits of a word.
struct Pixel24 {
    using Value = uint32_t;
    static constexpr int kBytes = 3;
    static Value Load(const uint8_t* p) { return static_cast<Value>(p[0] | p[1] << 8 | p[2] << 16); }
    static void Store(uint8_t* p, Value v)
    {
        p[0] = static_cast<uint8_t>(v);
        p[1] = static_cast<uint8_t>(v >> 8);
        p[2] = static_cast<uint8_t>(v >> 16);
    }
    static ChannelColor Cut(uint32_t colorRef)
    {
        return {static_cast<int>(colorRef & 0xFF), static_cast<int>((colorRef >> 8) & 0xFF),
                static_cast<int>((colorRef >> 16) & 0xFF)};
    }
    static Value Pack(const ChannelColor& c) { return static_cast<Value>(c.red << 16 | c.green << 8 | c.blue); }
    // Red and blue share one multiply: each field's sum stays below 256 * 256.
    static Value Blend(Value d, Value s, int a)
    {
        const uint32_t na = 256 - a;
        const uint32_t rb = (((s & 0xFF00FF) * a + (d & 0xFF00FF) * na) >> 8) & 0xFF00FF;
        const uint32_t g = (((s & 0xFF00) * a + (d & 0xFF00) * na) >> 8) & 0xFF00;
        return rb | g;
    }
    static Value BlendColor(Value d, const ChannelColor& c, int a) { return Blend(d, Pack(c), a); }
};

struct Pixel32 {
    using Value = uint32_t;
    static constexpr int kBytes = 4;
    static Value Load(const uint8_t* p) { Value v; std::memcpy(&v, p, 4); return v; }
    static void Store(uint8_t* p, Value v) { std::memcpy(p, &v, 4); }
    static ChannelColor Cut(uint32_t colorRef) { return Pixel24::Cut(colorRef); }
    static Value Pack(const ChannelColor& c) { return Pixel24::Pack(c); }
    // The target's fourth byte comes back as it was.
    static Value Blend(Value d, Value s, int a) { return (d & 0xFF000000u) | Pixel24::Blend(d, s, a); }
    static Value BlendColor(Value d, const ChannelColor& c, int a) { return Blend(d, Pack(c), a); }
};

// Runs kernel with a value of the pixel type of a layout (Pixel565, Pixel555, Pixel24 or
// Pixel32), so that a routine picks its instantiated loop once per call:
//     WithPixelType(LayoutOf(format), [&](auto pixel) { Rows<decltype(pixel)>(...); });
// Any other layout runs nothing.
template <typename Kernel>
void WithPixelType(PixelLayout layout, Kernel&& kernel)
{
    switch (layout) {
    case PixelLayout::k565: kernel(Pixel565{}); break;
    case PixelLayout::k555: kernel(Pixel555{}); break;
    case PixelLayout::k24: kernel(Pixel24{}); break;
    case PixelLayout::k32: kernel(Pixel32{}); break;
    case PixelLayout::kOther: break;
    }
}

// The pixel value of a COLORREF colour in a format: each channel cut to its width.
inline uint32_t PackColorRef(const platform::PixelFormat& format, uint32_t colorRef)
{
    switch (LayoutOf(format)) {
    case PixelLayout::k565: return Pixel565::Pack(Pixel565::Cut(colorRef));
    case PixelLayout::k555: return Pixel555::Pack(Pixel555::Cut(colorRef));
    default: return Pixel24::Pack(Pixel24::Cut(colorRef));
    }
}
