#pragma once
// A block writer of the tests, set as the file component sets it: pipes, the "#0.00" mask,
// trimming, a period (given to the block and to its block 0), the failed checks collected and the
// lines of each write at hand.

#include "fiscal/sped/contribuicoes/REVuEPCBloco_0_Class.h"

#include "platform/rtl/DateTime.h"

#include <string>
#include <vector>

namespace contribuicoes {

using Linhas = std::vector<std::string>;

template <class TBloco>
struct TBlocoTeste : TBloco {
    Linhas Erros;
    TBloco_0 Bloco0;

    explicit TBlocoTeste(TDateTime ini = EncodeDate(2023, 1, 1))
    {
        this->Delimitador = "|";
        this->CurMascara = "#0.00";
        this->TrimString = true;
        this->OnError = [this](const std::string& m) { Erros.push_back(m); };
        Periodo(ini);
        this->Bloco_0 = &Bloco0;
        Bloco0.Registro0000().COD_VER = TREVuVersaoLeiauteSPEDContribuicoes::vlVersao320;
    }

    // The period starting on `ini`, for the block and its block 0.
    void Periodo(TDateTime ini)
    {
        this->DT_INI = Bloco0.DT_INI = Bloco0.Registro0000().DT_INI = ini;
        this->DT_FIN = Bloco0.DT_FIN = Bloco0.Registro0000().DT_FIN = ini + 27;
    }

    // The lines added since the last call.
    Linhas Novas()
    {
        if (m_escritas > this->Conteudo.Count()) m_escritas = 0;  // emptied by LimpaRegistros
        Linhas r(this->Conteudo.begin() + m_escritas, this->Conteudo.end());
        m_escritas = this->Conteudo.Count();
        return r;
    }
    // The lines of `linhas` that begin with "|<codigo>|".
    static Linhas Do(const Linhas& linhas, const std::string& codigo)
    {
        Linhas r;
        for (const std::string& l : linhas)
            if (l.rfind("|" + codigo + "|", 0) == 0) r.push_back(l);
        return r;
    }
    // The register codes of `linhas`, in order.
    static Linhas Codigos(const Linhas& linhas)
    {
        Linhas r;
        for (const std::string& l : linhas)
            r.push_back(l.substr(1, l.find('|', 1) - 1));
        return r;
    }
    // The number of fields after the register code in `linha`.
    static int Campos(const std::string& linha)
    {
        int n = 0;
        for (char c : linha)
            n += c == '|';
        return n - 2;
    }

private:
    int m_escritas = 0;
};

}  // namespace contribuicoes
