/*
 * Computes MD5 through OpenSSL's EVP interface and formats it as hex. The internal Digest wraps
 * one context, taking an init, any number of updates and one final step. The text, byte and file
 * functions run a Digest from start to end, while Stream keeps one between calls and swaps in a
 * fresh one after reading the result.
 */
#include "engine/Md5.h"

#include <fcntl.h>
#include <unistd.h>

#include <openssl/evp.h>

#include <cerrno>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace engine {

namespace {

// Lets unique_ptr free the context through OpenSSL, also when the Digest constructor throws after
// allocating it.
struct DigestContextDeleter {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// Wraps the EVP calls. Their failure is not an I/O condition but a broken crypto library (MD5
// switched off by a FIPS policy, say), so it throws.
class Digest {
public:
  Digest() : context_(EVP_MD_CTX_new()) {
    if (!context_ || EVP_DigestInit_ex(context_.get(), EVP_md5(), nullptr) != 1) {
      throw std::runtime_error("MD5 is not available from OpenSSL");
    }
  }

  void update(const void* data, std::size_t size) {
    if (EVP_DigestUpdate(context_.get(), data, size) != 1) {
      throw std::runtime_error("MD5 update failed");
    }
  }

  // Finalising ends the context, so a Digest yields its text once and takes no more updates.
  std::string hex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context_.get(), digest, &length) != 1) {
      throw std::runtime_error("MD5 final failed");
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(length * 2, '0');
    for (unsigned int i = 0; i < length; ++i) {
      // High half first: byte 0x0A becomes "0a". MD5's 16 bytes give 32 characters.
      text[2 * i] = kDigits[digest[i] >> 4];
      text[2 * i + 1] = kDigits[digest[i] & 0x0F];
    }
    return text;
  }

private:
  std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context_;
};

}  // namespace

// Defined here so the header needs no OpenSSL types. The destructor and moves are defaulted below
// because unique_ptr needs the complete type there.
struct Md5::Stream::Context {
  Digest digest;
};

Md5::Stream::Stream() : context_(std::make_unique<Context>()) {}
Md5::Stream::~Stream() = default;
// A moved-from stream has no context and must be assigned to before update or hex is called again.
Md5::Stream::Stream(Stream&&) noexcept = default;
Md5::Stream& Md5::Stream::operator=(Stream&&) noexcept = default;

void Md5::Stream::update(const void* data, std::size_t size) { context_->digest.update(data, size); }

std::string Md5::Stream::hex() {
  std::string text = context_->digest.hex();
  // The old context is finished, so a new one is needed before the next update.
  context_ = std::make_unique<Context>();
  return text;
}

std::string Md5::fromText(std::string_view text) {
  Digest digest;
  digest.update(text.data(), text.size());
  return digest.hex();
}

std::string Md5::fromBytes(std::span<const std::uint8_t> bytes) {
  Digest digest;
  digest.update(bytes.data(), bytes.size());
  return digest.hex();
}

Result<std::string> Md5::fromFile(const std::string& path) {
  auto failure = [&path](int errnoValue) {
    return Result<std::string>::failure("cannot hash '" + path +
                                        "': " + std::generic_category().message(errnoValue));
  };
  Digest digest;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return failure(errno);
  }
  unsigned char chunk[64 * 1024];
  for (;;) {
    ssize_t count = ::read(fd, chunk, sizeof chunk);
    if (count < 0) {
      // A signal interrupted the read before any data came; the same read is tried again.
      if (errno == EINTR) {
        continue;
      }
      // Saved first, because close may overwrite errno.
      int readError = errno;
      ::close(fd);
      return failure(readError);
    }
    // End of file. An empty file gets here at once and yields the digest of no bytes.
    if (count == 0) {
      break;
    }
    digest.update(chunk, static_cast<std::size_t>(count));
  }
  ::close(fd);
  return Result<std::string>::success(digest.hex());
}

}  // namespace engine
