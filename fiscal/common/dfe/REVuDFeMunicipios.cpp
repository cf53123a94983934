#include "fiscal/common/dfe/REVuDFeMunicipios.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/REVuIBGE.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <vector>

TDFeMunicipiosIBGE::TDFeMunicipiosIBGE() = default;
TDFeMunicipiosIBGE::~TDFeMunicipiosIBGE() = default;

void TDFeMunicipiosIBGE::Normalizar(int& cMun, std::string& xMun, std::string& uf, const std::string& pasta)
{
    if (!m_ibge) {
        m_ibge = std::make_unique<TREVuIBGE>(TREVuIBGEFonte{[this] { return m_ibge->ListaUFs; },
                                                            [](int) { return std::vector<TREVuIBGECidade>(); }});
        m_ibge->SetIgnorarCaixaEAcentos(true);
        m_ibge->CacheArquivo = IncludeTrailingPathDelimiter(pasta) + "REVuIBGE.txt";
    }
    if (cMun == 0 && xMun != "EXTERIOR") {
        try {
            cMun = m_ibge->BuscarPorNome(xMun, uf, true) > 0 ? m_ibge->Cidades.front().CodMunicipio : 0;
        } catch (const Exception&) {
            cMun = 0;
        }
    } else if (Trim(xMun).empty() && cMun != 9999999) {
        int achadas = 0;
        try {
            achadas = m_ibge->BuscarPorCodigo(cMun);
        } catch (const Exception& e) {
            throw EREVuDFeException("Município com código " + std::to_string(cMun) +
                                    " não encontrado na tabela de cidades: " + e.Message());
        }
        if (achadas == 0)
            throw EREVuDFeException("Município com código " + std::to_string(cMun) +
                                    " não encontrado na tabela de cidades");
        xMun = m_ibge->Cidades.front().Municipio;
        uf = m_ibge->Cidades.front().UF;
    }
}
