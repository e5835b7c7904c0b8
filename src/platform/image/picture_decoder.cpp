#include "platform/image/picture_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <jpeglib.h>
#include <png.h>

namespace platform {
namespace {

bool startsWith(std::string_view bytes, std::string_view signature) {
    return bytes.size() >= signature.size() && std::memcmp(bytes.data(), signature.data(), signature.size()) == 0;
}

PictureDecode failure(std::string why) { return {std::nullopt, std::move(why)}; }

/// The sides are checked before any pixel memory is asked for.
std::optional<std::string> sideProblem(std::uint64_t width, std::uint64_t height, const PictureLimits& limits) {
    if (width == 0 || height == 0) return "a picture without pixels";
    if (width > std::uint64_t(limits.maxSide) || height > std::uint64_t(limits.maxSide))
        return std::to_string(width) + " x " + std::to_string(height) + " is over " + std::to_string(limits.maxSide) +
               " x " + std::to_string(limits.maxSide);
    return std::nullopt;
}

std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | std::uint8_t(bytes[at + i]);
    return v;
}

/// libpng allocates a chunk's stated length before reading it, even for a text chunk it then
/// warns is too large, so a 40-byte body stating a 2 GB chunk asks for 2 GB. Every chunk up to the
/// end marker must fit in the bytes that follow it; a list cut short is left to libpng to report.
std::optional<std::string> chunkProblem(std::string_view bytes) {
    std::size_t at = 8;  // past the signature
    while (bytes.size() - at >= 8) {
        const std::uint64_t length = bigEndian32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (length + 12 > bytes.size() - at)
            return "corrupt PNG: a " + std::to_string(length) + "-byte chunk where " + std::to_string(bytes.size() - at) +
                   " bytes are left";
        if (type == "IEND") break;
        at += std::size_t(length) + 12;
    }
    return std::nullopt;
}

PictureDecode decodePng(std::string_view bytes, const PictureLimits& limits) {
    if (auto problem = chunkProblem(bytes)) return failure(*problem);
    // libpng's simplified reader keeps its longjmp inside the library and reports in `message`.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return failure(std::string("corrupt PNG: ") + image.message);
    if (auto problem = sideProblem(image.width, image.height, limits)) {
        png_image_free(&image);
        return failure(*problem);
    }
    image.format = PNG_FORMAT_RGBA;
    DecodedPicture out{int(image.width), int(image.height), {}};
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return failure(std::string("corrupt PNG: ") + image.message);
    }
    return {std::move(out), {}};
}

/// libjpeg reports every fault through its error manager; ours jumps back to runJpeg. A warning
/// (data missing at the end, a bad marker) is a fault too: a half picture is not shown.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jpegFail(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void jpegMessage(j_common_ptr info, int level) {
    if (level < 0) jpegFail(info);
}

/// Everything the decode touches after setjmp lives here, reached through one reference, so a
/// jump back leaves no local in doubt.
struct JpegJob {
    std::string_view bytes;
    PictureLimits limits;
    jpeg_decompress_struct info;
    JpegErrors errors;
    DecodedPicture out;
    std::string problem;  // a limit broken, found before decoding
};

/// False on a libjpeg fault (the reason in job.errors.message) or a broken limit (job.problem).
bool runJpeg(JpegJob& job) {
    if (setjmp(job.errors.jump)) return false;
    jpeg_mem_src(&job.info, reinterpret_cast<const unsigned char*>(job.bytes.data()), (unsigned long)job.bytes.size());
    jpeg_read_header(&job.info, TRUE);
    if (auto problem = sideProblem(job.info.image_width, job.info.image_height, job.limits)) {
        job.problem = *problem;
        return false;
    }
    job.info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&job.info);
    job.out.width = int(job.info.output_width);
    job.out.height = int(job.info.output_height);
    const std::size_t stride = std::size_t(job.out.width) * 4;
    job.out.rgba.resize(stride * std::size_t(job.out.height));
    while (job.info.output_scanline < job.info.output_height) {
        JSAMPROW row = job.out.rgba.data() + stride * job.info.output_scanline;
        jpeg_read_scanlines(&job.info, &row, 1);
    }
    jpeg_finish_decompress(&job.info);
    return true;
}

PictureDecode decodeJpeg(std::string_view bytes, const PictureLimits& limits) {
    auto job = std::make_unique<JpegJob>();
    job->bytes = bytes;
    job->limits = limits;
    job->info.err = jpeg_std_error(&job->errors.manager);
    job->errors.manager.error_exit = jpegFail;
    job->errors.manager.emit_message = jpegMessage;
    job->errors.message[0] = '\0';
    jpeg_create_decompress(&job->info);
    const bool ok = runJpeg(*job);
    jpeg_destroy_decompress(&job->info);
    if (ok) return {std::move(job->out), {}};
    if (!job->problem.empty()) return failure(job->problem);
    return failure(std::string("corrupt JPEG: ") + job->errors.message);
}

}  // namespace

PictureDecode decodePicture(std::string_view bytes, const PictureLimits& limits) {
    if (bytes.size() > limits.maxBytes)
        return failure(std::to_string(bytes.size()) + " bytes is over the " + std::to_string(limits.maxBytes) + "-byte limit");
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n")) return decodePng(bytes, limits);
    if (startsWith(bytes, "\xff\xd8\xff")) return decodeJpeg(bytes, limits);
    return failure("not a PNG or JPEG picture");
}

}  // namespace platform
