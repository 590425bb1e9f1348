#pragma once

#include <cstdlib>
#include <new>

// The game's one list type: a growable array of pointers that never shrinks its storage until
// it is cleared. An owning array deletes its elements when cleared or destroyed; the element
// type's own destructor says what deleting means (an Image unlinks itself, a StringHolder
// frees its text, a nested DynArray clears itself). Elements may be null.
template <typename T>
class DynArray {
public:
    explicit DynArray(int growStep = 5, bool owns = false)
        : growStep(growStep > 0 ? growStep : 1), owns(owns) {}
    DynArray(const DynArray&) = delete;
    DynArray& operator=(const DynArray&) = delete;
    ~DynArray() { Clear(); }

    void Add(T* element)
    {
        if (count + 1 > capacity) {
            const int grown = capacity + growStep;
            void* storage = std::realloc(data, static_cast<size_t>(grown) * sizeof(T*));
            if (!storage)
                throw std::bad_alloc();
            data = static_cast<T**>(storage);
            capacity = grown;
        }
        data[count++] = element;
    }

    // Closes the gap, keeping the order; the element is not deleted and belongs to the caller.
    void RemoveAt(int index)
    {
        --count;
        for (int i = index; i < count; ++i)
            data[i] = data[i + 1];
    }

    // Deletes the elements of an owning array, then frees the storage; the array stays usable.
    void Clear()
    {
        if (owns) {
            for (int i = 0; i < count; ++i)
                delete data[i];
        }
        std::free(data);
        data = nullptr;
        count = 0;
        capacity = 0;
    }

    T* operator[](int index) const { return data[index]; }
    T** begin() const { return data; }
    T** end() const { return data + count; }

    T** data = nullptr;
    int count = 0;
    int capacity = 0;
    int growStep;
    bool owns;
};

// One heap string in a list of strings; the holder frees its text.
struct StringHolder {
    explicit StringHolder(char* text = nullptr) : text(text) {}
    StringHolder(const StringHolder&) = delete;
    StringHolder& operator=(const StringHolder&) = delete;
    ~StringHolder() { delete[] text; }
    char* text;
};

// Replaces the heap string in *field with a copy of text (null: no text). Passing the field's
// own text is safe: the copy is made before the old text is freed.
void AssignString(char** field, const char* text);
