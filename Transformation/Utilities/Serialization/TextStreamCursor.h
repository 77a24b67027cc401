// A reading cursor over the characters of an input stream's buffer, for the number text readers:
// it walks the buffer's get area in place, as a string stream holds its whole text there, instead
// of asking the buffer for every character through its virtual interface. Whatever it passed over
// is consumed from the buffer when the cursor is done (or refills), so the stream goes on after the
// last character taken. A buffer that keeps no get area (an unbuffered one) is read one character
// at a time through its public interface.
#pragma once

#include <climits>
#include <streambuf>
#include <string>

namespace Veln::QEL::Transformation {

class TextStreamCursor {
public:
    static constexpr int kEnd = std::char_traits<char>::eof();

    explicit TextStreamCursor(std::streambuf* buffer) : buffer_(buffer) { Load(); }
    ~TextStreamCursor() { Commit(); }
    TextStreamCursor(const TextStreamCursor&) = delete;
    TextStreamCursor& operator=(const TextStreamCursor&) = delete;

    /// The next character, kEnd when the buffer has none left.
    int Peek() {
        if (next_ != end_)
            return static_cast<unsigned char>(*next_);
        return Refill() ? static_cast<unsigned char>(*next_) : unbuffered_;
    }

    /// Passes over the character Peek returned.
    void Advance() {
        if (next_ != end_)
            ++next_;
        else
            TakeUnbuffered();
    }

    /// Passes over characters for which `inside` holds; false when the buffer ran out first.
    template <class Inside> bool SkipWhile(Inside inside) {
        for (;;) {
            next_ = PassOver(next_, end_, inside);
            if (next_ != end_)
                return true;
            const int c = Peek();
            if (c == kEnd)
                return false;
            if (!inside(c))
                return true;
            Advance();
        }
    }

    /// The characters up to the first for which `inside` fails (or the end), consumed. They are
    /// handed back as a range in the buffer when they lie in one stretch of it, else copied into
    /// `spill`. The range stays valid until the stream is read again.
    template <class Inside>
    void TakeWhile(Inside inside, const char*& first, const char*& last, std::string& spill) {
        first = next_;
        next_ = PassOver(next_, end_, inside);
        last = next_;
        if (next_ != end_)
            return;
        // The characters may go on past this stretch, which a refill may overwrite: keep a copy.
        spill.assign(first, last);
        for (int c = Peek(); c != kEnd && inside(c); c = Peek()) {
            spill.push_back(static_cast<char>(c));
            Advance();
        }
        first = spill.data();
        last = spill.data() + spill.size();
    }

private:
    // The first character from `next` on for which `inside` fails, or `end`. Works on locals, so
    // that the compiler need not store the position on every character (a char may alias it).
    template <class Inside>
    static const char* PassOver(const char* next, const char* end, Inside inside) {
        while (next != end && inside(static_cast<unsigned char>(*next)))
            ++next;
        return next;
    }

    // Reach the protected get-area accessors of any stream buffer.
    struct Access : std::streambuf {
        using std::streambuf::egptr;
        using std::streambuf::gbump;
        using std::streambuf::gptr;
    };

    void Load() {
        next_ = (buffer_->*&Access::gptr)();
        end_ = (buffer_->*&Access::egptr)();
        // gbump counts in ints; a longer get area is walked in int-sized stretches.
        if (end_ - next_ > INT_MAX)
            end_ = next_ + INT_MAX;
        start_ = next_;
    }

    void Commit() {
        if (next_ != start_)
            (buffer_->*&Access::gbump)(static_cast<int>(next_ - start_));
        start_ = next_;
    }

    // Consumes what was passed over and asks the buffer for more; false when the get area stays
    // empty (the buffer ran out, or keeps no get area: unbuffered_ then holds its next character).
    bool Refill() {
        Commit();
        unbuffered_ = buffer_->sgetc();
        Load();
        return next_ != end_;
    }

    void TakeUnbuffered() {
        if (unbuffered_ != kEnd)
            buffer_->sbumpc();
        unbuffered_ = kEnd;
    }

    std::streambuf* buffer_;
    const char* start_ = nullptr; // first character not yet consumed from the buffer
    const char* next_ = nullptr;
    const char* end_ = nullptr;
    int unbuffered_ = kEnd;
};

} // namespace Veln::QEL::Transformation
