#pragma once
// A walk over the elements of one XML document that stops at the first refusal, shared by the
// readers of N42.42-2012 and N42.42-2006. A DTD is refused before anything it declares could be
// expanded, so is an entity reference, and so is nesting deeper than any spectrum file needs.
//
// Namespaces are resolved here from the xmlns attributes, with the parser's own namespace
// processing off: other programs put their extensions in elements whose prefix they never
// declare (InterSpec's "DHS:"), which the parser would refuse as broken XML although the element
// is read past anyway. An element whose prefix is undeclared belongs to no namespace a reader
// asks for, so a foreign element is never taken for an N42 one (acme:LiveTimeDuration is not
// LiveTimeDuration), declared or not.
#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "spectrumfile/SpectrumFileMessage.h"

class XmlWalk {
public:
    XmlWalk(const QByteArray& text, SpectrumFileMessage* why);

    // Everything before the root: the declaration, comments, processing instructions. True at
    // the root's start.
    bool ReadProlog();

    // The current element: its local name, its name as written, and its namespace: the URI its
    // prefix is bound to, "" for none, and UndeclaredNamespace for a prefix never declared.
    QStringView Name() const { return xml_.name(); }
    QString WrittenName() const { return xml_.qualifiedName().toString(); }
    const QString& Namespace() const { return namespace_; }
    QStringView Attribute(const char* name) const;
    bool HasAttribute(const char* name) const;

    // Calls `child` for each child element in `ns` (with `parent` named in messages), which must
    // read it whole; other elements are read past with their contents. True at the parent's end.
    bool ForEachChild(const QString& parent, const QString& ns, const std::function<bool()>& child);
    // Reads past the current element and everything inside it.
    bool Skip();
    // The text of the current element, which must hold nothing else and appear once in its parent.
    bool ReadText(std::optional<QString>& into);

    // A refusal of the structure; broken XML later in the file is what is reported instead, so
    // that a truncated file is called broken, not short of something.
    bool Fail(SpectrumFileMessage message);
    // Reads to the end; false with the reason set when the XML breaks, holds an entity or nests
    // too deep.
    bool Drain();

    static const QString UndeclaredNamespace;
    // The parser keeps an entry for every open element: a file of nothing but start tags would
    // make it hold tens of millions (3.5 GB for a 60 MB file). No spectrum file nests this deep.
    static constexpr int MaxDepth = 64;

private:
    QXmlStreamReader xml_;
    SpectrumFileMessage* why_;
    QString parent_;
    QString namespace_;
    int level_ = 0; // the elements open around the current one
    // The prefixes in force, innermost last, and where each open element's own begin.
    std::vector<std::pair<QString, QString>> bindings_;
    std::vector<std::size_t> scopes_;

    bool Broken();
    bool TooDeep();
    // At an element's start: its xmlns attributes bound, its namespace resolved.
    void EnterElement();
    void LeaveElement();
};
