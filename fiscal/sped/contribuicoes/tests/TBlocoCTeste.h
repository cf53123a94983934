#pragma once
// The block C writer of the tests: set as the file component sets it, for a period, the failed
// checks collected and the lines of each pass at hand.

#include "fiscal/sped/contribuicoes/REVuEPCBloco_C_Class.h"

#include "platform/rtl/DateTime.h"

#include <string>
#include <vector>

namespace contribuicoes {

using Linhas = std::vector<std::string>;

struct TBlocoCTeste : TBloco_C {
    Linhas Erros;
    TBloco_0 Bloco0;

    explicit TBlocoCTeste(TDateTime ini = EncodeDate(2023, 1, 1))
    {
        Delimitador = "|";
        CurMascara = "#0.00";
        TrimString = true;
        OnError = [this](const std::string& m) { Erros.push_back(m); };
        DT_INI = ini;
        DT_FIN = ini + 27;
        Bloco_0 = &Bloco0;
        Bloco0.Registro0000().COD_VER = TREVuVersaoLeiauteSPEDContribuicoes::vlVersao320;
    }

    // One pass; returns the lines it added.
    Linhas Passagem()
    {
        WriteRegistroC001();
        return Novas();
    }
    Linhas Fecha()
    {
        WriteRegistroC990();
        return Novas();
    }
    Linhas Novas()
    {
        if (m_escritas > Conteudo.Count()) m_escritas = 0;  // emptied by LimpaRegistros
        Linhas r(Conteudo.begin() + m_escritas, Conteudo.end());
        m_escritas = Conteudo.Count();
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

private:
    int m_escritas = 0;
};

}  // namespace contribuicoes
