/*
 * Decodes a binary object stream in one forward pass and turns exceptions into a Failure. After
 * the header, Parse loops over top-level records; a class or array record reads its own contents
 * through ReadValueRecord, which calls back into ReadObject for objects written inline, one depth
 * level further down. Layouts and libraries are remembered by id as they pass, because later
 * records name them by id alone. References may point forward, so they are collected and checked
 * once the end record is reached. Counts are checked against the remaining bytes or the value
 * budget before storage for values is taken.
 */
#include "engine/nrbf/Reader.h"

#include "engine/nrbf/ByteReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <new>

namespace orrivex::engine::nrbf {

namespace {
constexpr int32_t MaxRank = 32;

// The fewest bytes one raw value of the kind takes, to refuse impossible counts before allocating.
size_t MinimumSize(PrimitiveType type) {
    // Kinds with no case here count as one byte, a floor that also suits those of varying length,
    // such as characters and decimals, which are written as text.
    switch (type) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::DateTime:
    case PrimitiveType::TimeSpan: return 8;
    default: return 1;
    }
}

// These five records share the body that ReadClass decodes: an instance id, a layout given in full
// or by id, then the member values.
bool IsClassRecord(uint8_t r) {
    return r == uint8_t(RecordType::ClassWithId) || r == uint8_t(RecordType::SystemClassWithMembers) ||
           r == uint8_t(RecordType::ClassWithMembers) || r == uint8_t(RecordType::SystemClassWithMembersAndTypes) ||
           r == uint8_t(RecordType::ClassWithMembersAndTypes);
}

// Records that define an object with an id of its own. Nulls, references and boxed primitives are
// left out, since they only make sense in a member or element slot, where ReadValueRecord handles
// them.
bool IsObjectRecord(uint8_t r) {
    return IsClassRecord(r) || r == uint8_t(RecordType::BinaryObjectString) || r == uint8_t(RecordType::BinaryArray) ||
           r == uint8_t(RecordType::ArraySinglePrimitive) || r == uint8_t(RecordType::ArraySingleObject) ||
           r == uint8_t(RecordType::ArraySingleString);
}
} // namespace

// A template defined in this source file, so only code here can use it. The body is moved into the
// document when given as an rvalue; callers must copy what they still need from it first.
template <class T>
void Reader::Store(size_t idAt, int32_t id, T&& body) {
    if (!document_.Add(id, std::forward<T>(body))) in_.FailAt(idAt, fmt::format("object id {} is used twice", id));
}

Result<Document> Reader::Read(std::string_view bytes, const ReaderLimits& limits) {
    try {
        ByteReader in(bytes);
        Reader reader(in, limits);
        return reader.Parse();
    } catch (const FormatError& e) {
        // The handlers run from specific to general: bad_alloc is itself a std::exception, so the
        // last handler would otherwise take it and lose the plain message about memory.
        return Failure{e.what()};
    } catch (const std::bad_alloc&) {
        return Failure{"not enough memory to decode the stream"};
    } catch (const std::exception& e) {
        return Failure{e.what()};
    }
}

Document Reader::Parse() {
    ReadHeader();
    for (;;) {
        const size_t at = in_.Position();
        const uint8_t record = in_.U8("a record type");
        // The end record is the only normal way out of the loop; bytes after it are not looked at.
        if (record == uint8_t(RecordType::MessageEnd)) break;
        if (record == uint8_t(RecordType::BinaryLibrary)) {
            ReadLibrary();
        } else if (IsObjectRecord(record)) {
            // Top-level objects start at depth 0, however many of them there are; only nesting
            // adds to the depth.
            ReadObject(record, 0);
        } else {
            in_.FailAt(at, fmt::format("record type {} cannot stand on its own here", record));
        }
    }
    // The header names the root before any object has been read, so its presence can be checked
    // only now.
    if (!document_.Find(rootId_)) in_.Fail(fmt::format("the root object {} is not in the stream", rootId_));
    CheckReferences();
    document_.SetRoot(Reference{rootId_});
    // The document is a member, so a plain return would not move it. The reader must not be used
    // afterwards.
    return std::move(document_);
}

void Reader::ReadHeader() {
    const uint8_t record = in_.U8("the stream header");
    if (record != uint8_t(RecordType::SerializedStreamHeader))
        in_.FailAt(0, fmt::format("not a binary object stream (first byte {})", record));
    // The id is only noted here; Parse checks it at the end. The header id that follows is read to
    // step over it and is not kept.
    rootId_ = in_.I32("the root id");
    in_.I32("the header id");
    const int32_t major = in_.I32("the major version");
    const int32_t minor = in_.I32("the minor version");
    if (major != 1 || minor != 0) in_.Fail(fmt::format("unsupported stream version {}.{}", major, minor));
}

void Reader::ReadLibrary() {
    const size_t at = in_.Position();
    const int32_t id = in_.I32("a library id");
    std::string name = in_.String("a library name");
    // emplace leaves an existing entry alone and reports it, so a second definition is refused and
    // cannot replace the name that earlier classes were given.
    if (!libraries_.emplace(id, std::move(name)).second) in_.FailAt(at, fmt::format("library {} is defined twice", id));
}

// Reads what fills one member or element slot. Library records may stand in front of the value;
// they are stored and the loop goes on to the next record, so they take up no slot.
Reader::Item Reader::ReadValueRecord(int depth, bool inArray) {
    for (;;) {
        const size_t at = in_.Position();
        const uint8_t record = in_.U8("a record type");
        switch (RecordType(record)) {
        case RecordType::BinaryLibrary: ReadLibrary(); continue;
        case RecordType::ObjectNull: return {Null{}};
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
            // A member slot holds exactly one value, so a run is accepted only where the caller
            // can spread it over several elements.
            if (!inArray) in_.FailAt(at, "a run of nulls outside an array");
            const uint32_t n = record == uint8_t(RecordType::ObjectNullMultiple256)
                                   ? in_.U8("a null count")
                                   : uint32_t(in_.Count("a null count"));
            // Item uses nulls == 0 to mean a single value, so an empty run let through would be
            // stored as one null element.
            if (n == 0) in_.FailAt(at, "an empty run of nulls");
            return {Null{}, n};
        }
        case RecordType::MemberReference: {
            const int32_t id = in_.I32("a referenced id");
            // The target may come later in the stream, so only the id and the position of this
            // record are kept for CheckReferences.
            references_.push_back({id, at});
            return {Reference{id}};
        }
        case RecordType::MemberPrimitiveTyped: {
            const PrimitiveType type = ReadPrimitiveType("a boxed value's kind");
            return {in_.Primitive(type, "a boxed value")};
        }
        default:
            // An object written inline is added to the document under its own id, and the slot
            // receives a Reference to it, just as if the stream had held a reference record.
            if (IsObjectRecord(record)) return {ReadObject(record, depth)};
            in_.FailAt(at, fmt::format("record type {} where a value was expected", record));
        }
    }
}

Reference Reader::ReadObject(uint8_t record, int depth) {
    // Checked before the kind of record, so strings count as well. With a limit of 64, an object
    // at depth 64 is read and one at depth 65 is refused, which bounds the recursion through
    // ReadClass and ReadItems.
    if (depth > limits_.maxDepth) in_.Fail(fmt::format("objects are nested more than {} deep", limits_.maxDepth));
    if (IsClassRecord(record)) return ReadClass(record, depth);
    if (record == uint8_t(RecordType::BinaryObjectString)) return ReadString();
    if (record == uint8_t(RecordType::BinaryArray)) return ReadBinaryArray(depth);
    return ReadArraySingle(record, depth);
}

Reference Reader::ReadClass(uint8_t record, int depth) {
    // Taken before the id is read, so that a failure in Store points at the id's first byte.
    const size_t idAt = in_.Position();
    const int32_t id = ReadNewId("a class instance id");
    const ClassLayout& layout = ReadLayout(record, id);
    const size_t count = layout.memberNames.size();
    // Each member value takes at least one byte. The check is needed here besides the one in
    // ReadLayout, because a ClassWithId record is short yet can name a layout with many members.
    if (count > in_.Remaining()) in_.Fail(fmt::format("{} member values cannot fit in the rest of the data", count));
    Spend(count);
    Document::ValueSink values = document_.NewValues(count);
    // The object is stored with its full member count while its slots are still to be filled. A
    // nested object that repeats this id therefore finds it taken and is refused.
    Store(idAt, id, ClassObject(&layout, Run<Value>(values.Data(), count)));
    for (size_t i = 0; i < count; ++i) {
        // A declared primitive is written bare, without a record type. Every other member, and
        // each member of a layout without types, starts with a record of its own.
        if (!layout.memberTypes.empty() && layout.memberTypes[i].type == BinaryType::Primitive) {
            values.Push(in_.Primitive(layout.memberTypes[i].primitive, "a member value"));
        } else {
            values.Push(ReadValueRecord(depth + 1, false).value);
        }
    }
    return Reference{id};
}

const ClassLayout& Reader::ReadLayout(uint8_t record, int32_t id) {
    if (record == uint8_t(RecordType::ClassWithId)) {
        const size_t at = in_.Position();
        const int32_t metadataId = in_.I32("a class metadata id");
        // Only ids of records that spelled out a layout are in this table; the id of an instance
        // that itself came from ClassWithId is not found.
        const uint32_t layout = layoutIds_.Find(metadataId);
        if (layout == IdTable::Missing)
            in_.FailAt(at, fmt::format("class metadata {} is not defined before its use", metadataId));
        return *layouts_[layout].layout;
    }
    const bool system = record == uint8_t(RecordType::SystemClassWithMembers) ||
                        record == uint8_t(RecordType::SystemClassWithMembersAndTypes);
    const bool typed = record == uint8_t(RecordType::SystemClassWithMembersAndTypes) ||
                       record == uint8_t(RecordType::ClassWithMembersAndTypes);
    ClassLayout& info = document_.NewLayout();
    info.name = in_.String("a class name");
    const size_t countAt = in_.Position();
    const int32_t count = in_.Count("a member count");
    // Every member takes at least one byte for its name and one for its value.
    if (size_t(count) > in_.Remaining() / 2)
        in_.FailAt(countAt, fmt::format("{} members cannot fit in the rest of the data", count));
    info.memberNames.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) info.memberNames.push_back(in_.String("a member name"));
    if (typed) {
        info.memberTypes.resize(size_t(count));
        // The stream lists all the type bytes first and the details afterwards, in the same order,
        // so two passes are needed. The second replaces each entry with the complete one.
        for (TypeInfo& type : info.memberTypes) type.type = ReadBinaryType();
        for (TypeInfo& type : info.memberTypes) type = ReadTypeInfo(type.type);
    }
    if (!system) {
        const size_t at = in_.Position();
        const int32_t libraryId = in_.I32("a library id");
        const auto it = libraries_.find(libraryId);
        if (it == libraries_.end()) in_.FailAt(at, fmt::format("library {} is not defined before its use", libraryId));
        info.library = it->second;
    }
    // The position is taken before the push, so it is the index the new entry gets. This happens
    // before the members are read, which lets a nested instance of the same class, such as the
    // next node of a list, name this layout.
    layoutIds_.Insert(id, uint32_t(layouts_.size()));
    layouts_.push_back({&info});
    return info;
}

Reference Reader::ReadString() {
    const size_t idAt = in_.Position();
    const int32_t id = ReadNewId("a string id");
    Store(idAt, id, in_.String("a string"));
    return Reference{id};
}

Reference Reader::ReadArraySingle(uint8_t record, int depth) {
    const size_t idAt = in_.Position();
    const int32_t id = ReadNewId("an array id");
    ArrayObject array;
    const int32_t length = in_.Count("an array length");
    if (record == uint8_t(RecordType::ArraySinglePrimitive)) {
        array.element.type = BinaryType::Primitive;
        array.element.primitive = ReadPrimitiveType("an array's element kind");
    } else {
        array.element.type = record == uint8_t(RecordType::ArraySingleString) ? BinaryType::String : BinaryType::Object;
    }
    const auto count = size_t(length);
    // The budget and size checks must come before the allocation of the values below.
    CheckItems(array.element, count);
    // Two numbers in the document's memory, the length and a lower bound of zero, back the two
    // one-element runs, which only point at them and must outlive this call.
    int32_t* shape = document_.Memory().Allocate<int32_t>(2);
    shape[0] = length;
    shape[1] = 0;
    array.lengths = Run<int32_t>(shape, 1);
    array.lowerBounds = Run<int32_t>(shape + 1, 1);
    Document::ValueSink items = document_.NewValues(count);
    array.items = Run<Value>(items.Data(), count);
    // Copied because Store moves the array away, while ReadItems still needs the element type.
    const TypeInfo element = array.element;
    Store(idAt, id, std::move(array));
    ReadItems(element, items, count, depth);
    return Reference{id};
}

Reference Reader::ReadBinaryArray(int depth) {
    const size_t idAt = in_.Position();
    const int32_t id = ReadNewId("an array id");
    const size_t shapeAt = in_.Position();
    const uint8_t shape = in_.U8("an array shape");
    if (shape > uint8_t(BinaryArrayType::RectangularOffset))
        in_.FailAt(shapeAt, fmt::format("unknown array shape {}", shape));
    const size_t rankAt = in_.Position();
    const int32_t rank = in_.Count("an array rank");
    if (rank < 1 || rank > MaxRank) in_.FailAt(rankAt, fmt::format("array rank {} is out of range", rank));
    ArrayObject array;
    array.jagged = shape == uint8_t(BinaryArrayType::Jagged) || shape == uint8_t(BinaryArrayType::JaggedOffset);
    // One block holds all the lengths and then all the lower bounds: for rank 2, entries 0 and 1
    // are lengths, 2 and 3 are bounds.
    int32_t* dimensions = document_.Memory().Allocate<int32_t>(2 * size_t(rank));
    size_t total = 1;
    for (int32_t i = 0; i < rank; ++i) {
        const int32_t length = in_.Count("an array length");
        dimensions[i] = length;
        // The product stops at maxValues + 1 and so cannot overflow. With the default limit of
        // 1048576, lengths 2048 and 1024 give 2048 > 1048576 / 1024, so total becomes 1048577 and
        // CheckItems refuses it. A zero length anywhere makes the total 0, even after that.
        total = length == 0 || total == 0
                    ? 0
                    : (total > limits_.maxValues / size_t(length) ? limits_.maxValues + 1 : total * size_t(length));
    }
    // Relies on the shapes with offsets being numbered after those without; only they carry lower
    // bounds in the stream.
    const bool offset = shape >= uint8_t(BinaryArrayType::SingleOffset);
    for (int32_t i = 0; i < rank; ++i) dimensions[rank + i] = offset ? in_.I32("an array lower bound") : 0;
    array.lengths = Run<int32_t>(dimensions, size_t(rank));
    array.lowerBounds = Run<int32_t>(dimensions + rank, size_t(rank));
    array.element = ReadTypeInfo(ReadBinaryType());
    CheckItems(array.element, total);
    Document::ValueSink items = document_.NewValues(total);
    array.items = Run<Value>(items.Data(), total);
    const TypeInfo element = array.element;
    Store(idAt, id, std::move(array));
    ReadItems(element, items, total, depth);
    return Reference{id};
}

// Dividing the remaining bytes avoids overflow: with 10 bytes left, 10 / 4 allows two Int32
// elements and refuses three. Other elements are held to the budget alone, since a short null run
// may stand for many of them.
void Reader::CheckItems(const TypeInfo& element, size_t count) {
    Spend(count);
    if (element.type == BinaryType::Primitive && count > in_.Remaining() / MinimumSize(element.primitive))
        in_.Fail(fmt::format("{} array elements cannot fit in the rest of the data", count));
}

void Reader::ReadItems(const TypeInfo& element, Document::ValueSink items, size_t count, int depth) {
    if (element.type == BinaryType::Primitive) {
        // Primitive elements follow each other without record types, so no null runs can occur
        // among them.
        for (size_t i = 0; i < count; ++i) items.Push(in_.Primitive(element.primitive, "an array element"));
        return;
    }
    while (items.Size() < count) {
        const size_t at = in_.Position();
        Item item = ReadValueRecord(depth + 1, true);
        if (item.nulls == 0) {
            items.Push(std::move(item.value));
        } else if (item.nulls > count - items.Size()) {
            in_.FailAt(at, fmt::format("a run of {} nulls overruns the array's {} elements", item.nulls, count));
        } else {
            items.PushNulls(item.nulls);
        }
    }
}

// Reads the details that follow a type byte already consumed by the caller; types without a case
// here have none. An unknown library leaves the name empty, whereas ReadLayout refuses one for the
// class itself.
TypeInfo Reader::ReadTypeInfo(BinaryType type) {
    TypeInfo info;
    info.type = type;
    switch (type) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: info.primitive = ReadPrimitiveType("a member's primitive kind"); break;
    case BinaryType::SystemClass: info.typeName = in_.String("a class name"); break;
    case BinaryType::Class: {
        info.typeName = in_.String("a class name");
        // The library normally comes first, but the name is only informative here.
        const auto it = libraries_.find(in_.I32("a library id"));
        if (it != libraries_.end()) info.library = it->second;
        break;
    }
    default: break;
    }
    return info;
}

BinaryType Reader::ReadBinaryType() {
    const size_t at = in_.Position();
    const uint8_t n = in_.U8("a member type");
    // Checked on the raw byte, so that only known values become a BinaryType and reach the
    // switches on it.
    if (!IsValidBinaryType(n)) in_.FailAt(at, fmt::format("unknown member type {}", n));
    return BinaryType(n);
}

PrimitiveType Reader::ReadPrimitiveType(const char* what) {
    const size_t at = in_.Position();
    const auto type = PrimitiveType(in_.U8(what));
    if (!IsValuePrimitive(type)) in_.FailAt(at, fmt::format("{} is {}, which is not a value kind", what, int(type)));
    return type;
}

// Refuses a repeated id before the object's body is decoded. Negative ids pass, as structs written
// inline carry them.
int32_t Reader::ReadNewId(const char* what) {
    const size_t at = in_.Position();
    const int32_t id = in_.I32(what);
    if (id == 0) in_.FailAt(at, "object id 0 is not allowed");
    if (document_.Find(id)) in_.FailAt(at, fmt::format("object id {} is used twice", id));
    return id;
}

void Reader::Spend(size_t values) {
    // valuesSpent_ never exceeds the limit, so the subtraction cannot wrap, and comparing this way
    // avoids an overflowing sum.
    if (values > limits_.maxValues - valuesSpent_)
        in_.Fail(fmt::format("the stream holds more than {} values", limits_.maxValues));
    valuesSpent_ += values;
}

// Runs after the last record, when every object is known, and reports the first dangling reference
// in reading order.
void Reader::CheckReferences() const {
    for (const PendingReference& r : references_)
        if (!document_.Find(r.id))
            in_.FailAt(r.at, fmt::format("reference to object {}, which the stream never defines", r.id));
}

} // namespace orrivex::engine::nrbf
