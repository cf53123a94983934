// The core's database work:
//  - a sale of 20 items written in one transaction on an embedded base with the program's schema,
//    once through the row models (TNF with its code from the generator, 20 TNF_PRODUTOS), once as
//    bare prepared inserts of the same rows on the same connection. Every column of every row holds
//    a value. The base has forced writes off, so that the figure is the program's work and not the
//    disk's (with them on, both wait for the same flush at each commit);
//  - the first start: in an empty folder taken for the executable's, the configuration file and the
//    database with the demonstration company made, the schema checked, and the start-up run until
//    the log-in form is created (its window shown is the screen's work, not measured here); and the
//    database alone (created, the schema applied, the demonstration company added).
//
//   taskset -c 3 build/bench/quelvar_bench_core

#include "core/persistence/uClassNF.h"
#include "core/persistence/uClassNF_PRODUTOS.h"
#include "core/startup/uConfigSecret.h"
#include "core/persistence/uFDConnectionMorv.h"
#include "core/screens/uMensagemSeam.h"
#include "core/startup/uSchema.h"
#include "core/startup/uStartup.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kItens = 20;
constexpr int kVendas = 50;

void EsquemaDoPrograma(db::Connection& c) { TSchema(c).Upgrade(); }

// A copy of the program's base with forced writes off.
struct TBase {
    quelvar::testing::TTestDatabase tdb{"bench-venda", EsquemaDoPrograma};
    TBase() { db::Connection::SetForcedWrites(tdb.Params(), false); }
    TDataBase Banco() const
    {
        TDataBase b;
        b.DriverID = "FB";
        b.Database = tdb.Path();
        b.User_Name = "SYSDBA";
        b.CharacterSet = "ISO8859_1";
        return b;
    }
};

// A value for every column but `pular`, different by column and by `semente`.
void Preencher(TFDPersistenceMorv& m, int semente, const std::string& pular)
{
    int i = 0;
    for (const auto& col : m.Colunas()) {
        ++i;
        if (col.Nome == pular) continue;
        TFieldTypeDomain& d = *col.Dominio;
        switch (d.Kind()) {
        case TDomainKind::Integer: static_cast<TFieldInteger&>(d).SetValue(semente + i); break;
        case TDomainKind::Currency: static_cast<TFieldCurrency&>(d).SetValue(Currency::FromScaled(semente * 100 + i, 2)); break;
        case TDomainKind::DateTime:
        case TDomainKind::Date:
        case TDomainKind::Time: static_cast<TFieldDateTimeBase&>(d).SetValue(EncodeDate(2025, 5, 1 + i % 28)); break;
        case TDomainKind::String: {
            auto& s = static_cast<TFieldString&>(d);
            s.SetValue(std::string(static_cast<size_t>(std::min<int>(s.Size(), 8)), static_cast<char>('A' + i % 26)));
            break;
        }
        case TDomainKind::Blob: static_cast<TFieldBlob&>(d).SetValue("OBS " + std::to_string(semente)); break;
        }
    }
}

void BM_Venda20_ModelosDeLinha(benchmark::State& state)
{
    TBase base;
    TFDConnectionMorv conexao(base.Banco());
    for (auto _ : state) {
        for (int v = 0; v < kVendas; ++v) {
            conexao.StartTransaction();
            TNF nf(&conexao);
            Preencher(nf, v, "CODIGO");
            nf.CODIGO.SetValue(GeraIdNF(conexao));
            nf.Insert(1);
            TNF_PRODUTOS item(&conexao);
            for (int i = 0; i < kItens; ++i) {
                Preencher(item, i, "CODIGO");
                item.IDNF.SetValue(nf.CODIGO.Value());
                item.Insert(0);
            }
            conexao.Commit();
        }
    }
    state.counters["vendas/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kVendas, benchmark::Counter::kIsRate);
}

// One prepared insert whose parameters follow the model's non-key columns (the key returned), bound
// straight from the model's values.
struct TInsertDireto {
    db::Query q;
    std::vector<std::pair<const TFieldTypeDomain*, db::TParam*>> campos;

    TInsertDireto(db::Connection& c, db::Transaction& t, const TFDPersistenceMorv& modelo, int ID) : q(c, &t)
    {
        q.SQL(modelo.SQLInsert(ID));
        q.Prepare();
        for (const auto& col : modelo.Colunas())
            if (db::TParam* p = q.FindParam(col.Nome)) campos.emplace_back(col.Dominio, p);
    }
    void Executar()
    {
        for (auto& [d, p] : campos) {
            switch (d->Kind()) {
            case TDomainKind::Integer: p->AsInteger(static_cast<const TFieldInteger*>(d)->Value()); break;
            case TDomainKind::Currency: p->AsCurrency(static_cast<const TFieldCurrency*>(d)->Value()); break;
            case TDomainKind::DateTime:
            case TDomainKind::Date:
            case TDomainKind::Time: p->AsDateTime(static_cast<const TFieldDateTimeBase*>(d)->Value()); break;
            case TDomainKind::String: p->AsString(static_cast<const TFieldString*>(d)->Value()); break;
            case TDomainKind::Blob: p->AsBlob(static_cast<const TFieldBlob*>(d)->Value()); break;
            }
        }
        q.ExecSQL();
    }
};

void BM_Venda20_InsertsPreparados(benchmark::State& state)
{
    TBase base;
    TFDConnectionMorv conexao(base.Banco());
    db::Connection& c = conexao.FDConnection();
    db::Transaction& t = conexao.FDTransaction();
    // The same rows, filled in the same models; only the statements are the caller's own.
    TNF nf(&conexao);
    TNF_PRODUTOS item(&conexao);
    t.StartTransaction();
    TInsertDireto insNF(c, t, nf, 1), insItem(c, t, item, 0);
    db::Query gerador(c, &t);
    gerador.SQL("SELECT GEN_ID(GEN_NF_ID,1) FROM rdb$database");
    t.Commit();
    for (auto _ : state) {
        for (int v = 0; v < kVendas; ++v) {
            t.StartTransaction();
            Preencher(nf, v, "CODIGO");
            gerador.Open();
            nf.CODIGO.SetValue(gerador.Fields(0).AsInteger());
            gerador.Close();
            insNF.Executar();
            for (int i = 0; i < kItens; ++i) {
                Preencher(item, i, "CODIGO");
                item.IDNF.SetValue(nf.CODIGO.Value());
                insItem.Executar();
                benchmark::DoNotOptimize(insItem.q.Fields(0).AsInteger());
            }
            t.Commit();
        }
    }
    state.counters["vendas/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kVendas, benchmark::Counter::kIsRate);
}

void BM_PrimeiroInicio_CriarBanco(benchmark::State& state)
{
    const std::filesystem::path arquivo =
        std::filesystem::path(quelvar::testing::TTestDatabase::Folder()) / "bench-primeiro-inicio.fdb";
    db::TConnectionParams p;
    p.Database = arquivo.string();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(arquivo);
        state.ResumeTiming();
        TSchema::CreateDatabase(p, true);
    }
    std::filesystem::remove(arquivo);
}

// Says nothing and counts what it would have shown.
class TMensagemMuda : public IMensagem {
public:
    int MostraMensagem(eMSG, const std::string&, const std::string&, const std::string&) override
    {
        ++Mostradas;
        return MsgSemResposta;
    }
    void GravaLog(const std::string&, const std::string&, const std::string&) override {}
    int Mostradas = 0;
};

void BM_PrimeiroInicio_AteOLogin(benchmark::State& state)
{
    const std::filesystem::path pasta =
        std::filesystem::path(quelvar::testing::TTestDatabase::Folder()) / "bench-primeiro-inicio-exe";
    TPlainConfigSecret segredo;
    int mensagens = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        SetExecutableDir(pasta.string());
        const auto inicio = std::chrono::steady_clock::now();
        auto login = inicio;
        const TPrimeiroInicio feito = PreparaPrimeiroInicio(segredo);
        if (!feito.BancoCriado) state.SkipWithError("no database was created");
        AtualizaBancoPerfil(0, segredo);
        TMensagemMuda msg;
        TStartupSetup setup;
        setup.Mensagem = &msg;
        setup.Secret = &segredo;
        setup.CriaLogin = [&](TStartup&) {
            login = std::chrono::steady_clock::now();
            return std::make_unique<TPlaceholderForm>("frmLogin");
        };
        TStartup startup(std::move(setup));
        startup.Run();
        state.SetIterationTime(std::chrono::duration<double>(login - inicio).count());
        mensagens += msg.Mostradas;
    }
    SetExecutableDir("");
    std::filesystem::remove_all(pasta);
    state.counters["mensagens"] = mensagens;
}

} // namespace

BENCHMARK(BM_PrimeiroInicio_AteOLogin)->Unit(benchmark::kMillisecond)->UseManualTime()->MeasureProcessCPUTime()->Iterations(5);
BENCHMARK(BM_PrimeiroInicio_CriarBanco)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(5);
BENCHMARK(BM_Venda20_ModelosDeLinha)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Venda20_InsertsPreparados)->Unit(benchmark::kMillisecond)->MinTime(3.0);
