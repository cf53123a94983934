#pragma once
// What the NFS-e settings and provider tests share: a provider that only records what the core
// asks of it, and a component whose services table is a small fixture file.

#include "fiscal/nfse/core/REVuNFSeX.h"
#include "fiscal/nfse/core/REVuNFSeXProvider.h"

#include "platform/rtl/Paths.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace nfse_teste {

// A provider with the base's defaults and services; `Versoes` (empty: every one) are the layout
// versions it supports. It writes and reads no document.
class TProvedorTeste : public nfse::TREVuNFSeXProvider {
public:
    using TREVuNFSeXProvider::TREVuNFSeXProvider;
    std::set<nfse::TVersaoNFSe> Versoes;
    std::vector<nfse::TVersaoNFSe> Alteracoes;  // every AlteraVersao, in order

    bool SuportaVersao(nfse::TVersaoNFSe v) const override { return Versoes.empty() || Versoes.count(v) > 0; }
    void AlteraVersao(nfse::TVersaoNFSe v) override
    {
        Alteracoes.push_back(v);
        TREVuNFSeXProvider::AlteraVersao(v);
    }
    bool GerarXml(nfse::TNFSe&, std::string&, std::string&) override { return false; }
    bool LerXML(const std::string&, nfse::TNFSe&, nfse::TtpXML&, std::string&) override { return false; }
    std::string GerarIni(nfse::TNFSe&) override { return {}; }
    bool LerIni(const std::string&, nfse::TNFSe&) override { return false; }
};

// `linhas` written as the component's services-table file (Arquivos.IniServicos) in `pasta`, as
// the Windows-1252 bytes they are given in.
inline void UsarTabela(nfse::TREVuNFSeX& nfse, const std::string& pasta, const std::vector<std::string>& linhas)
{
    std::string texto;
    for (const std::string& l : linhas) texto += l + "\r\n";
    const std::string arquivo = pasta + "/servicos.ini";
    WriteFileBytes(arquivo, texto);
    nfse.Configuracoes.Arquivos.SetIniServicos(arquivo);
    nfse.Configuracoes.WebServices.Params.clear();
}

// Every component made with this factory gets a TProvedorTeste.
inline std::unique_ptr<nfse::IREVuNFSeXProvider> FabricaTeste(nfse::TREVuNFSeX& dono)
{
    return nfse::CriarProvedor<TProvedorTeste>(dono);
}

}  // namespace nfse_teste
