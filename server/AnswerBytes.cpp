/*
 * Collects an answer while it is being produced, then hands it out piece by piece. write() fills
 * m_piece until an append would pass 256 KiB, then moves everything to a spool file; pending() and
 * sent() then step through whichever of the two holds the bytes. Writing has to be finished before
 * sending starts, because the move to the file empties m_piece but leaves m_pieceSent as it is.
 */
#include "server/AnswerBytes.h"

#include "client/xml.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

// Answers up to this size stay in memory (almost all do: a page's tags and a few images).
constexpr std::size_t inMemoryBytes = 256 * 1024;
constexpr std::size_t pieceBytes = 256 * 1024;

// One write may take only part of the bytes, so the loop goes on from where the last one stopped.
// A result of 0 counts as failure, since retrying it could loop forever.
bool writeAll(int fd, const char* bytes, std::size_t len) {
    while (len > 0) {
        ssize_t written = ::write(fd, bytes, len);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        len -= std::size_t(written);
    }
    return true;
}

} // namespace

AnswerBytes::~AnswerBytes() {
    closeSpool();
}

// The source is left with -1, so the descriptor has one owner and is closed once.
AnswerBytes::AnswerBytes(AnswerBytes&& other) noexcept
    : m_spoolDir(std::move(other.m_spoolDir)), m_piece(std::move(other.m_piece)),
      m_pieceSent(other.m_pieceSent), m_spool(std::exchange(other.m_spool, -1)),
      m_size(other.m_size), m_readFrom(other.m_readFrom) {}

AnswerBytes& AnswerBytes::operator=(AnswerBytes&& other) noexcept {
    if (this != &other) {
        closeSpool();
        m_spoolDir = std::move(other.m_spoolDir);
        m_piece = std::move(other.m_piece);
        m_pieceSent = other.m_pieceSent;
        m_spool = std::exchange(other.m_spool, -1);
        m_size = other.m_size;
        m_readFrom = other.m_readFrom;
    }
    return *this;
}

void AnswerBytes::closeSpool() {
    if (m_spool >= 0)
        ::close(m_spool);
    m_spool = -1;
}

int AnswerBytes::write(void* self, const char* bytes, std::size_t len, char* msg) {
    auto& answer = *static_cast<AnswerBytes*>(self);
    if (answer.m_spool < 0 &&
        (answer.m_piece.size() + len <= inMemoryBytes || answer.m_spoolDir.empty())) {
        answer.m_piece.append(bytes, len);
        answer.m_size += len;
        return 0;
    }
    // With 200 KiB held and 100 KiB arriving, 300 passes the limit: the file gets the 200 first,
    // then the 100, and later writes go straight to it.
    if (answer.m_spool < 0) {
        std::string path = answer.m_spoolDir + "/answer-XXXXXX";
        answer.m_spool = ::mkostemp(path.data(), O_CLOEXEC);
        if (answer.m_spool < 0)
            return xml_set_msg(msg, "cannot hold the answer: %s", std::strerror(errno));
        ::unlink(path.c_str());
        if (!writeAll(answer.m_spool, answer.m_piece.data(), answer.m_piece.size()))
            return xml_set_msg(msg, "cannot hold the answer: %s", std::strerror(errno));
        answer.m_piece.clear();
        answer.m_piece.shrink_to_fit();
    }
    if (!writeAll(answer.m_spool, bytes, len))
        return xml_set_msg(msg, "cannot hold the answer: %s", std::strerror(errno));
    answer.m_size += len;
    return 0;
}

void AnswerBytes::clear() {
    closeSpool();
    m_piece.clear();
    m_pieceSent = 0;
    m_size = 0;
    m_readFrom = 0;
}

void AnswerBytes::truncateToHalf() {
    // For a spooled answer the smaller m_size is enough: pending() reads no further than that, and
    // the file keeps its length.
    m_size /= 2;
    if (m_spool < 0)
        m_piece.resize(m_size);
}

bool AnswerBytes::pending(std::string_view& bytes) {
    // The next piece is loaded only once the last is fully sent. A spooled answer of 600 KiB goes
    // out as 256, 256 and 88.
    if (m_pieceSent == m_piece.size() && m_spool >= 0 && m_readFrom < m_size) {
        m_piece.resize(std::min(pieceBytes, m_size - m_readFrom));
        ssize_t got = ::pread(m_spool, m_piece.data(), m_piece.size(), off_t(m_readFrom));
        // A short read is fine, but 0 means the file ended before m_size.
        if (got <= 0)
            return false;
        m_piece.resize(std::size_t(got));
        m_pieceSent = 0;
        m_readFrom += std::size_t(got);
    }
    bytes = std::string_view(m_piece).substr(m_pieceSent);
    return true;
}

void AnswerBytes::sent(std::size_t n) {
    m_pieceSent += n;
}
