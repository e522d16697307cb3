// Decodes a binary object stream into a Document. Every record kind that the platform's serialiser
// writes for ordinary object graphs is understood; anything else, and every damaged or hostile
// input, gives a Failure naming the byte where decoding stopped. The limits keep a hostile stream
// from making the reader allocate without bound or recurse without bound.
#pragma once

#include "engine/nrbf/Document.h"
#include "engine/nrbf/Result.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace orrivex::engine::nrbf {

class ByteReader;

struct ReaderLimits {
    // Class members plus array elements over the whole stream (a run of nulls counts each null).
    size_t maxValues = size_t(1) << 20;
    // Objects written inside other objects (structs, inline array elements).
    int maxDepth = 64;
};

class Reader {
public:
    static Result<Document> Read(std::string_view bytes, const ReaderLimits& limits = {});

private:
    // A value record, or a run of `nulls` nulls (only inside arrays).
    struct Item {
        Value value;
        uint32_t nulls = 0;
    };
    struct PendingReference {
        int32_t id;
        size_t at; // the byte it was read at
    };

    Reader(ByteReader& in, const ReaderLimits& limits)
        : in_(in), limits_(limits), layoutIds_(&document_.Memory()), layouts_(&document_.Memory()),
          references_(&document_.Memory()) {}

    Document Parse();
    void ReadHeader();
    void ReadLibrary();
    Item ReadValueRecord(int depth, bool inArray);
    Reference ReadObject(uint8_t record, int depth);
    Reference ReadClass(uint8_t record, int depth);
    const ClassLayout& ReadLayout(uint8_t record, int32_t id);
    Reference ReadString();
    Reference ReadArraySingle(uint8_t record, int depth);
    Reference ReadBinaryArray(int depth);
    void ReadItems(const TypeInfo& element, Document::ValueSink items, size_t count, int depth);
    void CheckItems(const TypeInfo& element, size_t count);
    TypeInfo ReadTypeInfo(BinaryType type);
    BinaryType ReadBinaryType();
    PrimitiveType ReadPrimitiveType(const char* what);
    int32_t ReadNewId(const char* what);
    void Spend(size_t values);
    // Adds the object before its members or items are read, so that they may refer to it.
    template <class T>
    void Store(size_t idAt, int32_t id, T&& body);
    void CheckReferences() const;

    ByteReader& in_;
    ReaderLimits limits_;
    Document document_;
    int32_t rootId_ = 0;
    size_t valuesSpent_ = 0;
    // The class records that define a layout, by object id, as positions in layouts_.
    IdTable layoutIds_;
    struct LayoutRef {
        const ClassLayout* layout;
    };
    ArenaVector<LayoutRef> layouts_;
    std::unordered_map<int32_t, std::string> libraries_;
    ArenaVector<PendingReference> references_;
};

} // namespace orrivex::engine::nrbf
