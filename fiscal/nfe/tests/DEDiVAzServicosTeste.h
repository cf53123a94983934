#pragma once
// Stand-ins for what the NF-e component drives but does not build: a service container that notes
// every call and answers as scripted (and can post the batch to a local server, so that a request
// there proves the batch left), and a DANFE that notes its prints and writes a small PDF file.

#include "fiscal/nfe/component/DEDiVAz.h"
#include "fiscal/nfe/danfe/REVuDFeDANFeReport.h"

#include "platform/net/Http.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/net/TestPki.h"

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace nfe_teste {

class TServicosGravados : public TWebServices {
public:
    // `nfe` is the component whose event request EnviaEvento sends; `urlEnvio`, when given, receives
    // "lote=" + the batch for every Envia.
    explicit TServicosGravados(TDEDiVAz& nfe, std::string urlEnvio = {}) : m_nfe(nfe), m_url(std::move(urlEnvio)) {}

    std::vector<std::string> Chamadas;         // "Consulta <key>", "EnviaEvento <lote>", ...
    std::vector<TInfEventoCollection> Eventos;  // the event request as each EnviaEvento saw it
    std::set<std::string> Falham;              // operations answering false ("Consulta", ...)
    std::string Protocolo = "135260000000001";  // the protocol a consult answers
    std::string Mensagem = "Rejeição: serviço indisponível";
    std::string Motivo;  // reason of the first event of the last event answer
    int cStatEnvio = 0;  // when set, Envia gives every invoice of the list this answer

    void LimparEnvio() override { Chamadas.push_back("LimparEnvio"); }
    bool Envia(const std::string& lote, bool, bool) override
    {
        Chamadas.push_back("Envia " + lote);
        if (!m_url.empty()) {
            net::THttpOptions o;
            o.CaPem = quelvar::testing::TTestPki::Shared().Ca().CertPem;
            net::THttpClient(o).Post(m_url, "lote=" + lote, "text/plain");
        }
        for (int i = 0; cStatEnvio && i < m_nfe.NotasFiscais.Count(); ++i)
            m_nfe.NotasFiscais[i].NFe.procNFe.cStat = cStatEnvio;
        return Resposta("Envia");
    }
    bool Consulta(const std::string& chave, bool, std::string& protocolo, std::string& consultada) override
    {
        Chamadas.push_back("Consulta " + chave);
        protocolo = Protocolo;
        consultada = chave;
        return Resposta("Consulta");
    }
    bool Inutiliza(const std::string& cnpj, const std::string&, int ano, int modelo, int serie, int ini,
                   int fim) override
    {
        Chamadas.push_back("Inutiliza " + cnpj + " " + IntToStr(ano) + " " + IntToStr(modelo) + " " +
                           IntToStr(serie) + " " + IntToStr(ini) + "-" + IntToStr(fim));
        return Resposta("Inutiliza");
    }
    bool EnviaEvento(int64_t idLote) override
    {
        Chamadas.push_back("EnviaEvento " + IntToStr(idLote));
        Eventos.push_back(m_nfe.EventoNFe.Evento);
        return Resposta("EnviaEvento");
    }
    std::string MotivoEvento() const override { return Motivo; }
    bool DistribuicaoDFe(int cUFAutor, const std::string& cnpjCpf, const std::string& ultNSU, const std::string& nsu,
                         const std::string& chNFe) override
    {
        Chamadas.push_back("DistribuicaoDFe " + IntToStr(cUFAutor) + " " + cnpjCpf + " [" + ultNSU + "][" + nsu +
                           "][" + chNFe + "]");
        return Resposta("DistribuicaoDFe");
    }
    bool AdministrarCSC(const std::string& raiz, TdfeIndOperacao indOp, int idCSC, const std::string& codigo) override
    {
        Chamadas.push_back("AdministrarCSC " + raiz + " " + IndOperacaoToStr(indOp) + " " + IntToStr(idCSC) + " " +
                           codigo);
        return Resposta("AdministrarCSC");
    }
    std::string Msg() const override { return Mensagem; }

private:
    bool Resposta(const std::string& operacao) const { return Falham.count(operacao) == 0; }
    TDEDiVAz& m_nfe;
    std::string m_url;
};

// A DANFE that notes each print ("DANFE", "EVENTOPDF", ...) and writes `ArquivoPDF` for the PDF ones.
class TDANFEGravado : public TREVuDFeDANFeReport {
public:
    explicit TDANFEGravado(std::string pasta) : m_pasta(std::move(pasta)) {}
    using TREVuDFeDANFeReport::ImprimirEVENTOPDF;
    using TREVuDFeDANFeReport::ImprimirINUTILIZACAOPDF;
    std::vector<std::string> Impressoes;

    void ImprimirDANFE(const TNFe*) override { Impressoes.push_back("DANFE"); }
    void ImprimirDANFECancelado(const TNFe*) override { Impressoes.push_back("DANFECancelado"); }
    void ImprimirDANFEResumido(const TNFe*) override { Impressoes.push_back("DANFEResumido"); }
    void ImprimirDANFEPDF(const TNFe*) override { Pdf("DANFEPDF"); }
    void ImprimirDANFEPDF(std::string& destino, const TNFe*) override { destino = "%PDF-1.4"; }
    void ImprimirDANFEResumidoPDF(const TNFe*) override { Pdf("DANFEResumidoPDF"); }
    void ImprimirDANFEResumidoPDF(std::string& destino, const TNFe*) override { destino = "%PDF-1.4"; }
    void ImprimirEVENTO(const TNFe*) override { Impressoes.push_back("EVENTO"); }
    void ImprimirEVENTOPDF(const TNFe*) override { Pdf("EVENTOPDF"); }
    void ImprimirINUTILIZACAO(const TNFe*) override { Impressoes.push_back("INUTILIZACAO"); }
    void ImprimirINUTILIZACAOPDF(const TNFe*) override { Pdf("INUTILIZACAOPDF"); }

private:
    void Pdf(const std::string& tipo)
    {
        Impressoes.push_back(tipo);
        SetArquivoPDF(IncludeTrailingPathDelimiter(m_pasta) + tipo + ".pdf");
        std::ofstream(ArquivoPDF(), std::ios::binary) << "%PDF-1.4 " << tipo;
    }
    std::string m_pasta;
};

}  // namespace nfe_teste
