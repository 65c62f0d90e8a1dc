#include "spectrumfile/XmlWalk.h"

#include "spectrumfile/ReadNumbers.h"

// No URI holds a control character: this one is never asked for.
const QString XmlWalk::UndeclaredNamespace = QStringLiteral("\x01undeclared");

XmlWalk::XmlWalk(const QByteArray& text, SpectrumFileMessage* why) : xml_(text), why_(why) {
    xml_.setNamespaceProcessing(false);
}

QStringView XmlWalk::Attribute(const char* name) const {
    return xml_.attributes().value(QLatin1String(name));
}

bool XmlWalk::HasAttribute(const char* name) const {
    return xml_.attributes().hasAttribute(QLatin1String(name));
}

bool XmlWalk::Broken() {
    // The parser's message may quote the file at length: its first words are enough.
    const QString error = xml_.errorString().simplified();
    return Refuse(why_, SpectrumFileReason::XmlBroken, xml_.lineNumber(),
                  error.size() <= 100 ? error : error.left(100) + QStringLiteral("…"));
}

bool XmlWalk::TooDeep() {
    return Refuse(why_, SpectrumFileReason::XmlTooDeep, MaxDepth);
}

bool XmlWalk::Fail(SpectrumFileMessage message) {
    Refuse(why_, std::move(message));
    Drain();
    return false;
}

bool XmlWalk::Drain() {
    int depth = 0; // below the element being read when the drain began
    while (!xml_.atEnd()) {
        switch (xml_.readNext()) {
        case QXmlStreamReader::EntityReference:
            return Refuse(why_, SpectrumFileReason::XmlEntity);
        case QXmlStreamReader::StartElement:
            if (++depth > MaxDepth)
                return TooDeep();
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return xml_.hasError() ? Broken() : true;
}

void XmlWalk::EnterElement() {
    scopes_.push_back(bindings_.size());
    for (const QXmlStreamAttribute& attribute : xml_.attributes()) {
        const QStringView name = attribute.qualifiedName();
        if (name == QLatin1String("xmlns"))
            bindings_.emplace_back(QString(), attribute.value().toString());
        else if (name.startsWith(QLatin1String("xmlns:")))
            bindings_.emplace_back(name.mid(6).toString(), attribute.value().toString());
    }
    const QStringView prefix = xml_.prefix();
    namespace_ = prefix.isEmpty() ? QString() : UndeclaredNamespace;
    for (auto binding = bindings_.rbegin(); binding != bindings_.rend(); ++binding) {
        if (binding->first == prefix) {
            namespace_ = binding->second;
            break;
        }
    }
}

void XmlWalk::LeaveElement() {
    bindings_.resize(scopes_.back());
    scopes_.pop_back();
}

bool XmlWalk::ReadProlog() {
    while (!xml_.atEnd()) {
        switch (xml_.readNext()) {
        case QXmlStreamReader::DTD:
            return Refuse(why_, SpectrumFileReason::XmlDtd);
        case QXmlStreamReader::EntityReference:
            return Refuse(why_, SpectrumFileReason::XmlEntity);
        case QXmlStreamReader::StartElement:
            EnterElement();
            return true;
        default:
            break;
        }
    }
    return xml_.hasError() ? Broken() : Refuse(why_, SpectrumFileReason::XmlNoElement);
}

bool XmlWalk::Skip() {
    for (int depth = 1; depth > 0;) {
        switch (xml_.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth + level_ > MaxDepth)
                return TooDeep();
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::EntityReference:
            return Fail(Message(SpectrumFileReason::XmlEntity));
        case QXmlStreamReader::Invalid:
            return Broken();
        default:
            break;
        }
    }
    return true;
}

bool XmlWalk::ReadText(std::optional<QString>& into) {
    const QString name = xml_.name().toString();
    if (into)
        return Fail(Message(SpectrumFileReason::XmlElementTwice, name, parent_));
    QString text;
    for (;;) {
        switch (xml_.readNext()) {
        case QXmlStreamReader::Characters:
            text += xml_.text();
            break;
        case QXmlStreamReader::EndElement:
            into = text;
            return true;
        case QXmlStreamReader::StartElement:
            return Fail(Message(SpectrumFileReason::XmlTextOnly, name));
        case QXmlStreamReader::EntityReference:
            return Fail(Message(SpectrumFileReason::XmlEntity));
        case QXmlStreamReader::Invalid:
            return Broken();
        default: // comments, processing instructions
            break;
        }
    }
}

bool XmlWalk::ForEachChild(const QString& parent, const QString& ns, const std::function<bool()>& child) {
    if (++level_ > MaxDepth)
        return TooDeep();
    for (;;) {
        parent_ = parent;
        switch (xml_.readNext()) {
        case QXmlStreamReader::StartElement: {
            EnterElement();
            const bool read = namespace_ == ns ? child() : Skip();
            LeaveElement();
            if (!read)
                return false;
            break;
        }
        case QXmlStreamReader::EndElement:
            --level_;
            return true;
        case QXmlStreamReader::EntityReference:
            return Fail(Message(SpectrumFileReason::XmlEntity));
        case QXmlStreamReader::Invalid:
            return Broken();
        default: // text between elements, comments
            break;
        }
    }
}
