#pragma once
// The text-based tag reader: groups cut out of a text by searching for their tags, fields read from
// the current group and converted by kind. Used by the older reply readers.

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "fiscal/common/dfe/REVuXmlBase.h"

#include "platform/rtl/Variant.h"

#include <array>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

class TLeitor {
public:
    TLeitor() = default;

    std::string Arquivo;            // the whole text being read
    std::string Grupo;              // the current group: fields are searched in it
    bool FloatIsIntString = false;  // decimals are written as integers with implied places

    // Loads a text file (UTF-8 with or without mark, otherwise Windows-1252) into Arquivo, lines
    // joined with CR LF. Returns true; throws EFOpenError when it cannot be read.
    bool CarregarArquivo(const std::string& caminho);
    // Copies the rest of `stream` into Arquivo. Returns true.
    bool CarregarArquivo(std::istream& stream);

    // The text of occurrence `item` (1 for the first) of the group from "<tagInicio>" (or "<tagInicio "
    // with attributes) through "</tagFim>" ("" means tagInicio) inside the group of level `nivel` - 1
    // (level 0 is Arquivo). The result is stored at level `nivel` (1..10) and becomes Grupo; "" when
    // absent. Tag searches are case-sensitive.
    std::string rExtrai(int nivel, std::string_view tagInicio, std::string_view tagFim = {}, int item = 1);
    // The content of field `tag` of Grupo (tag in any letter case, attributes allowed), trimmed and
    // converted by `tipo`; `tagParada` stops the search at that tag. A missing field reads as "" (0
    // for numbers and dates). tcStr decodes character references and the XML entities. Throws
    // EREVuException "Tag <TAG> com conteúdo inválido. <content>" for tcBool, tcStrOrig, tcNumStr,
    // tcDatUSA and tcBoolStr, and EConvertError for a malformed date or time.
    Variant rCampo(TREVuTipoCampo tipo, std::string_view tag, std::string_view tagParada = {});
    // The content of field `tag` of Grupo found as rCampo finds it, read as `tipo` with nothing
    // guessed, in the schemas' form (LerValorEsquema): a missing field reads as "" (0, no date).
    // Throws EConvertError "Elemento <grupo>/<tag> inválido: ..." (MensagemElementoInvalido, `grupo`
    // naming the group in the message) for a value that is not of its kind, where rCampo would keep
    // the digits of "10A" and read 10.
    Variant rValor(TREVuTipoCampo tipo, std::string_view tag, std::string_view grupo = {});
    // The date-time of field `tag` with the zone offset its text carries.
    TREVuDataHoraXml rCampoDataHora(std::string_view tag, std::string_view tagParada = {});
    // The text of CNPJ or, when that is blank, of CPF.
    std::string rCampoCNPJCPF(std::string_view tagParada = {});
    // The value of attribute `atributo` in Grupo (searched from `tag` when given), quoted with '"' or
    // "'", entities decoded; "" when absent.
    std::string rAtributo(std::string_view atributo, std::string_view tag = {});
    // The 1-based position of the last `subStr` in `s`, 0 when none.
    static int PosLast(std::string_view subStr, std::string_view s);
    // Pushes Grupo onto the stack.
    void GroupStore();
    // Sets Grupo to the top of the stack (Arquivo when it is empty) and pops it when `removeLast`.
    void GroupRestore(bool removeLast = true);

private:
    std::array<std::string, 11> m_nivel;
    std::vector<std::string> m_grupos;
};
