#pragma once
// The fixture of block C's tests: the block as the file component sets it, with its block 0, the
// failed checks collected, and ways to read the lines it wrote.

#include "fiscal/sped/efd/REVuEFDBloco_C_Class.h"

#include "platform/rtl/DateTime.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace blococ_teste {

using V = TREVuVersaoLeiauteSPEDFiscal;

// The file component as block C sees it: the two holders it reads at each write.
struct TDono : TDonoBloco_C {
    TEventsBloco_C Events;
    TChecksBloco_C Checks;
    TEventsBloco_C& EventsBloco_C() override { return Events; }
    TChecksBloco_C& ChecksBloco_C() override { return Checks; }
};

// Block C as the file component sets it, with its block 0 (layout, profile and state in 0000) and
// the failed checks collected.
struct TBlocoC : TBloco_C {
    TBloco_0 Bloco0;
    std::vector<std::string> Erros;

    explicit TBlocoC(TDonoBloco_C* dono = nullptr, TDateTime ini = EncodeDate(2023, 1, 1), V versao = V::vlVersao116,
                     TREVuIndPerfil perfil = TREVuIndPerfil::pfPerfilB, const char* uf = "SP")
        : TBloco_C(dono)
    {
        Delimitador = "|";
        CurMascara = "#0.00";
        TrimString = true;
        OnError = [this](const std::string& m) { Erros.push_back(m); };
        DT_INI = ini;
        DT_FIN = ini + 27;
        Bloco_0 = &Bloco0;
        TRegistro0000& r = Bloco0.Registro0000New();
        r.COD_VER = versao;
        r.IND_PERFIL = perfil;
        r.UF = uf;
        RegistroC001New().IND_MOV = TREVuIndMov::imComDados;
    }

    std::vector<std::string> Linhas() const
    {
        std::vector<std::string> linhas;
        for (const std::string& l : Conteudo) linhas.push_back(l);
        return linhas;
    }

    // The block's writers as the component calls them for one pass.
    std::vector<std::string> Escreve()
    {
        WriteRegistroC001();
        WriteRegistroC990();
        return Linhas();
    }
};

// A line from its fields, the register code first: |C100|a|b|.
inline std::string L(std::initializer_list<std::string> campos)
{
    std::string s = "|";
    for (const std::string& c : campos) s += c + "|";
    return s;
}

// The lines of `linhas` that begin with "|<codigo>|".
inline std::vector<std::string> Do(const std::vector<std::string>& linhas, const std::string& codigo)
{
    std::vector<std::string> r;
    for (const std::string& l : linhas)
        if (l.rfind("|" + codigo + "|", 0) == 0) r.push_back(l);
    return r;
}

// The register codes of `linhas`, in order.
inline std::vector<std::string> Codigos(const std::vector<std::string>& linhas)
{
    std::vector<std::string> r;
    for (const std::string& l : linhas) r.push_back(l.substr(1, l.find('|', 1) - 1));
    return r;
}

// The fields of a line after its register code.
inline std::vector<std::string> Campos(const std::string& linha)
{
    std::vector<std::string> r;
    std::size_t i = linha.find('|', 1);
    while (i != std::string::npos && i + 1 < linha.size()) {
        const std::size_t j = linha.find('|', i + 1);
        r.push_back(linha.substr(i + 1, j - i - 1));
        i = j;
    }
    return r;
}

} // namespace blococ_teste
