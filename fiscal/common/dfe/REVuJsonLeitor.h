#pragma once
// A small, safe JSON reader for the replies of the public services the fiscal base reads (the
// IBGE localities service): the whole text becomes a tree of values.

#include "platform/rtl/Exception.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A text that is not JSON, or one past the reader's limits; the message names the position.
class EREVuJsonException : public Exception {
public:
    using Exception::Exception;
};

// One JSON value. Numbers keep their text, so that codes and figures are read without a binary
// round trip.
class TREVuJsonValor {
public:
    enum class TTipo { jtNull, jtBoolean, jtNumero, jtTexto, jtArray, jtObjeto };

    // Reads `texto` (UTF-8). Throws EREVuJsonException for a malformed text, trailing content,
    // nesting deeper than `profundidadeMaxima` or a text longer than `tamanhoMaximo` bytes.
    static TREVuJsonValor Ler(std::string_view texto, int profundidadeMaxima = 64,
                              std::size_t tamanhoMaximo = 64u * 1024u * 1024u);

    TTipo Tipo() const noexcept { return m_tipo; }
    bool IsNull() const noexcept { return m_tipo == TTipo::jtNull; }
    bool IsArray() const noexcept { return m_tipo == TTipo::jtArray; }
    bool IsObjeto() const noexcept { return m_tipo == TTipo::jtObjeto; }

    // A string's text, a number's text, "true"/"false"; "" for the others.
    std::string AsTexto() const;
    // A number (or a string holding one) truncated to an integer; `padrao` otherwise.
    long long AsInteiro(long long padrao = 0) const;
    // A number (or a string holding one); `padrao` otherwise.
    double AsNumero(double padrao = 0) const;

    // The items of an array (empty for other values).
    const std::vector<TREVuJsonValor>& Itens() const noexcept { return m_itens; }
    // The members of an object in their order (empty for other values).
    const std::vector<std::pair<std::string, TREVuJsonValor>>& Membros() const noexcept { return m_membros; }
    // The member `nome` of an object (the first one of that name); a null value when absent.
    const TREVuJsonValor& operator[](std::string_view nome) const noexcept;

private:
    friend class TREVuJsonParser;
    TTipo m_tipo = TTipo::jtNull;
    std::string m_texto;
    std::vector<TREVuJsonValor> m_itens;
    std::vector<std::pair<std::string, TREVuJsonValor>> m_membros;
};
