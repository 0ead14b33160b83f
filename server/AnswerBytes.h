// The bytes of one answer on their way to the client: held in memory while small, and in
// an unlinked file of the server's scratch folder once they grow past a few hundred KiB,
// so that an answer waiting for a slow client (or many of them) holds no more memory than
// the piece being sent.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class AnswerBytes {
public:
    // Large answers go into a file made in spoolDir.
    explicit AnswerBytes(std::string spoolDir = {}) : m_spoolDir(std::move(spoolDir)) {}
    ~AnswerBytes();
    AnswerBytes(AnswerBytes&& other) noexcept;
    AnswerBytes& operator=(AnswerBytes&& other) noexcept;
    AnswerBytes(const AnswerBytes&) = delete;
    AnswerBytes& operator=(const AnswerBytes&) = delete;

    // An xml_byte_writer over an AnswerBytes: appends, 0 or -1 with a message.
    static int write(void* self, const char* bytes, std::size_t len, char* msg);

    // Drops what was written (an answer replaced by an error answer).
    void clear();
    // Keeps the first half only (the truncating fault).
    void truncateToHalf();
    std::size_t size() const { return m_size; }

    // The next bytes to send, empty when all have been sent; false when the spooled file
    // cannot be read.
    bool pending(std::string_view& bytes);
    // The first n of those bytes have been sent.
    void sent(std::size_t n);

private:
    void closeSpool();

    std::string m_spoolDir;
    std::string m_piece; // the bytes in memory: all of a small answer, a piece of a spooled one
    std::size_t m_pieceSent = 0;
    int m_spool = -1;
    std::size_t m_size = 0;     // bytes of the whole answer
    std::size_t m_readFrom = 0; // where the next piece of the spooled file begins
};
