#include "bookprofile.h"

#include "qdfenums.h"

// Cash accounts come before the investment accounts that settle through them.
const std::vector<AccountSpec> kAccounts = {
    {"Main Checking", qdfATChecking, 4200, Role::Spending, 30, 45, "Joint Checking"},
    {"Joint Checking", qdfATChecking, 1800, Role::Spending, 15, 20, "Emergency Savings"},
    {"Business Checking", qdfATChecking, 900, Role::Spending, 6, 15, nullptr},
    {"Emergency Savings", qdfATSavings, 10000, Role::Saving, 0, 4, "Money Market"},
    {"Holiday Savings", qdfATSavings, 650, Role::Saving, 0, 2, nullptr},
    {"Retirement Cash", qdfATSavings, 2000, Role::BrokerCash, 0, 0, "Business Checking"},
    {"Money Market", qdfATBank, 15000, Role::Saving, 0, 4, nullptr},
    {"Brokerage Cash", qdfATBank, 5000, Role::BrokerCash, 0, 0, "Main Checking"},
    {"Wallet", qdfATCash, 120, Role::Spending, 8, 1, "Main Checking"},
    {"Petty Cash", qdfATCash, 50, Role::Spending, 2, 0, "Main Checking"},
    {"Travel Cash", qdfATCash, 0, Role::Spending, 2, 0, "Joint Checking"},
    {"Visa Card", qdfATCreditCard, 0, Role::Card, 20, 1, nullptr},
    {"Master Card", qdfATCreditCard, 0, Role::Card, 10, 0, nullptr},
    {"Store Card", qdfATCreditCard, 0, Role::Card, 4, 0, nullptr},
    {"House", qdfATAsset, 250000, Role::Asset, 0, 0, nullptr},
    {"Car", qdfATAsset, 18000, Role::Asset, 0, 0, nullptr},
    {"Mortgage", qdfATLiability, -180000, Role::Loan, 0, 0, nullptr},
    {"Car Loan", qdfATLiability, -12000, Role::Loan, 0, 0, nullptr},
    {"Student Loan", qdfATLiability, -9000, Role::Loan, 0, 0, nullptr},
    {"Loan to Brother", qdfATCreditorRights, 3000, Role::Lent, 0, 0, nullptr},
    {"Rent Deposit Held", qdfATCreditorRights, 1500, Role::Lent, 0, 0, nullptr},
    {"Gift Cards", qdfATOther, 100, Role::Other, 2, 0, "Main Checking"},
    {"Health Savings", qdfATOther, 800, Role::Other, 2, 1, "Main Checking"},
    {"Brokerage", qdfATInvestment, 0, Role::Broker, 0, 0, nullptr},
    {"Retirement Fund", qdfATInvestment, 0, Role::Broker, 0, 0, nullptr},
};

const std::vector<std::pair<const char *, const char *>> kBrokerCash = {
    {"Brokerage", "Brokerage Cash"},
    {"Retirement Fund", "Retirement Cash"},
};

const std::vector<TransferSpec> kTransfers = {
    {"Main Checking", "Emergency Savings", 50, 800, 8},
    {"Main Checking", "Holiday Savings", 20, 300, 4},
    {"Main Checking", "Visa Card", 100, 2500, 10},
    {"Joint Checking", "Master Card", 50, 1500, 6},
    {"Joint Checking", "Store Card", 20, 400, 3},
    {"Main Checking", "Mortgage", 900, 1400, 6},
    {"Main Checking", "Car Loan", 250, 450, 3},
    {"Joint Checking", "Student Loan", 100, 300, 2},
    {"Main Checking", "Wallet", 20, 300, 8},
    {"Joint Checking", "Travel Cash", 50, 500, 1},
    {"Emergency Savings", "Main Checking", 100, 1500, 2},
    {"Money Market", "Main Checking", 200, 3000, 2},
    {"Main Checking", "Brokerage Cash", 500, 5000, 5},
    {"Business Checking", "Retirement Cash", 300, 3000, 3},
    {"Main Checking", "Loan to Brother", 100, 1000, 1},
    {"Loan to Brother", "Joint Checking", 50, 500, 1},
    {"Rent Deposit Held", "Main Checking", 100, 800, 1},
    {"Main Checking", "Health Savings", 50, 400, 2},
    {"Main Checking", "House", 500, 8000, 1},
    {"Business Checking", "Main Checking", 500, 4000, 4},
    {"Brokerage Cash", "Money Market", 200, 4000, 1},
    {"Holiday Savings", "Joint Checking", 200, 1500, 2},
};

const std::vector<const char *> kPayeeFirst = {"Green", "Maple", "Harbor", "Summit", "River", "Oak", "Silver",
                                               "Cedar", "Pine", "Golden", "North", "Lake"};
const std::vector<const char *> kPayeeSecond = {"Grocers", "Pharmacy", "Hardware", "Diner", "Motors",
                                                "Utilities", "Books"};

// Added to the default categories that every new file has.
const std::vector<CategorySpec> kOwnCategories = {
    {"Side Business", qdfCTIncome, {"Consulting", "Sales", "Royalties"}},
    {"Hobbies", qdfCTExpense, {"Photography", "Garden", "Music"}},
    {"Subscriptions", qdfCTExpense, {"Streaming", "Software", "Magazines"}},
};

// The first classification marks whom a transaction was for, the second what it was part of.
const std::vector<ClassificationSpec> kClassifications = {
    {"Family Member",
     {{"Parents", {"Dad", "Mum"}}, {"Children", {"Emma", "Noah", "Lily"}}, {"Grandparents", {}}, {"Pets", {}}}},
    {"Project",
     {{"Home Renovation", {"Kitchen", "Bathroom", "Garden"}},
      {"Holiday Trips", {"Summer", "Winter"}},
      {"Side Business", {"Equipment", "Marketing"}},
      {"Wedding Anniversary", {}}}},
};

const std::vector<SecuritySpec> kSecurities = {
    {"Northwind Industries", "NWI", 0},  {"Contoso Power", "CTP", 0},      {"Fabrikam Steel", "FBS", 0},
    {"Tailspin Air", "TSA", 0},          {"Litware Systems", "LWS", 0},    {"Adatum Pharma", "ADP", 0},
    {"Proseware Media", "PRM", 0},       {"Woodgrove Bank", "WGB", 0},     {"Lucerne Foods", "LCF", 0},
    {"Margie Travel", "MGT", 0},         {"Trey Research", "TRR", 0},      {"Wingtip Toys", "WTT", 0},
    {"Alpine Ski House", "ASH", 0},      {"Coho Vineyard", "CHV", 0},      {"Fourth Coffee", "FTC", 0},
    {"Humongous Insurance", "HMI", 0},   {"Blue Yonder Rail", "BYR", 0},   {"Graphic Design Fund", "GDF", 9},
    {"City Power and Light", "CPL", 9},  {"Global Index Fund", "GIF", 9},
};

const std::vector<std::pair<int, double>> kShareSplits = {{0, 0.30}, {5, 0.55}, {11, 0.80}};

// Every frequency, most of them several times, as a household's calendar has them.
const std::vector<ScheduleSpec> kSchedules = {
    // once
    {"County Tax Office", qdfTTDecrease, "Main Checking", nullptr, "Taxes", "Income Tax", qdfFTOnlyOnce, 1, 800, 1500, 0},
    {"Harbor Dental Care", qdfTTDecrease, "Visa Card", nullptr, "Healthcare", "Dental", qdfFTOnlyOnce, 1, 120, 300, 0},
    {"Lakeside Travel", qdfTTDecrease, "Visa Card", nullptr, "Holidays", "Accommodation", qdfFTOnlyOnce, 1, 600, 1500, 0},
    // daily
    {"Corner Bakery", qdfTTDecrease, "Wallet", nullptr, "Food", "Groceries", qdfFTDaily, 1, 3, 8, 2},
    {"Newsstand", qdfTTDecrease, "Wallet", nullptr, "Leisure", "Newpaper", qdfFTDaily, 3, 2, 4, 0},
    // weekly
    {"Fresh Market", qdfTTDecrease, "Joint Checking", nullptr, "Food", "Groceries", qdfFTWeekly, 1, 80, 160, 0},
    {"Kids' Allowance", qdfTTDecrease, "Wallet", nullptr, "Miscellaneous", "Allowance", qdfFTWeekly, 1, 10, 20, 0},
    {"Piano Teacher", qdfTTDecrease, "Main Checking", nullptr, "Education", "Piano Lessons", qdfFTWeekly, 1, 30, 45, 10},
    {"House Cleaning Co", qdfTTDecrease, "Joint Checking", nullptr, "Household", "Maintenance", qdfFTWeekly, 2, 60, 90, 0},
    {nullptr, qdfTTTransfer, "Main Checking", "Wallet", nullptr, nullptr, qdfFTWeekly, 1, 100, 150, 0},
    // every two weeks
    {"Northwind Traders", qdfTTIncrease, "Main Checking", nullptr, "Wages & Salary", "Net Pay", qdfFTBiweekly, 1, 2200, 2600, 0},
    {"Bright Horizons Childcare", qdfTTDecrease, "Main Checking", nullptr, "Childcare", "After School", qdfFTBiweekly, 1, 250, 400, 0},
    {nullptr, qdfTTTransfer, "Main Checking", "Emergency Savings", nullptr, nullptr, qdfFTBiweekly, 1, 200, 300, 0},
    {"Fabrikam Lawn Care", qdfTTDecrease, "Joint Checking", nullptr, "Household", "Maintenance", qdfFTBiweekly, 1, 40, 60, 6},
    // twice a month
    {"Contoso Consulting", qdfTTIncrease, "Joint Checking", nullptr, "Wages & Salary", "Net Pay", qdfFTSemimonthly, 1, 1500, 1900, 0},
    {nullptr, qdfTTTransfer, "Joint Checking", "Holiday Savings", nullptr, nullptr, qdfFTSemimonthly, 1, 50, 100, 0},
    {"City Fitness Club", qdfTTDecrease, "Visa Card", nullptr, "Leisure", "Sporting Events", qdfFTSemimonthly, 1, 25, 35, 0},
    // monthly
    {nullptr, qdfTTTransfer, "Main Checking", "Mortgage", nullptr, nullptr, qdfFTMonthly, 1, 1150, 1250, 0},
    {nullptr, qdfTTTransfer, "Main Checking", "Car Loan", nullptr, nullptr, qdfFTMonthly, 1, 320, 380, 36},
    {nullptr, qdfTTTransfer, "Joint Checking", "Student Loan", nullptr, nullptr, qdfFTMonthly, 1, 150, 200, 48},
    {"Springfield Power", qdfTTDecrease, "Main Checking", nullptr, "Bills", "Electricity", qdfFTMonthly, 1, 60, 140, 0},
    {"City Water Works", qdfTTDecrease, "Main Checking", nullptr, "Bills", "Water & Sewage", qdfFTMonthly, 1, 30, 60, 0},
    {"Lakeside Telephone", qdfTTDecrease, "Main Checking", nullptr, "Bills", "Telephone", qdfFTMonthly, 1, 40, 70, 0},
    {"StarView Cable", qdfTTDecrease, "Main Checking", nullptr, "Bills", "Cable/Satellite/Pay TV", qdfFTMonthly, 1, 50, 90, 0},
    {"Springfield Waste", qdfTTDecrease, "Joint Checking", nullptr, "Bills", "Refuse Collection", qdfFTMonthly, 1, 20, 35, 0},
    {"Streamline Video", qdfTTDecrease, "Visa Card", nullptr, "Subscriptions", "Streaming", qdfFTMonthly, 1, 10, 18, 0},
    {"Metro Transit", qdfTTDecrease, "Master Card", nullptr, "Job Expense", "Non-Reimbursed", qdfFTMonthly, 1, 60, 90, 0},
    {nullptr, qdfTTTransfer, "Main Checking", "Visa Card", nullptr, nullptr, qdfFTMonthly, 1, 800, 1500, 0},
    {nullptr, qdfTTTransfer, "Main Checking", "Brokerage Cash", nullptr, nullptr, qdfFTMonthly, 1, 300, 600, 0},
    {"Evergreen Insurance", qdfTTDecrease, "Main Checking", nullptr, "Insurance", "Health", qdfFTMonthly, 1, 180, 260, 0},
    {"Software House", qdfTTDecrease, "Business Checking", nullptr, "Subscriptions", "Software", qdfFTMonthly, 2, 20, 40, 0},
    // every two months
    {"Springfield Gas Co", qdfTTDecrease, "Main Checking", nullptr, "Bills", "Gas or Fuel Oil", qdfFTBimonthly, 1, 80, 180, 0},
    {"Hair Studio", qdfTTDecrease, "Wallet", nullptr, "Personal Care", "Hair", qdfFTBimonthly, 1, 30, 60, 0},
    {"Pet Clinic", qdfTTDecrease, "Visa Card", nullptr, "Pet Care", "Vet's Bills", qdfFTBimonthly, 1, 50, 120, 0},
    // quarterly
    {"County Tax Office", qdfTTDecrease, "Main Checking", nullptr, "Taxes", "Real Estate Taxes", qdfFTQuarterly, 1, 600, 900, 0},
    {"Woodgrove Bank", qdfTTDecrease, "Main Checking", nullptr, "Bank Charges", "Service Charge", qdfFTQuarterly, 1, 5, 15, 0},
    {nullptr, qdfTTTransfer, "Business Checking", "Retirement Cash", nullptr, nullptr, qdfFTQuarterly, 1, 1500, 3000, 0},
    {"Northwind Traders", qdfTTIncrease, "Main Checking", nullptr, "Wages & Salary", "Bonus", qdfFTQuarterly, 1, 500, 1500, 0},
    // twice a year
    {"Evergreen Insurance", qdfTTDecrease, "Main Checking", nullptr, "Insurance", "Vehicles", qdfFTSemiannually, 1, 350, 600, 0},
    {"Bright Smile Dental", qdfTTDecrease, "Visa Card", nullptr, "Healthcare", "Dental", qdfFTSemiannually, 1, 80, 150, 0},
    {"Quick Lube Garage", qdfTTDecrease, "Master Card", nullptr, "Vehicles", "Maintenance", qdfFTSemiannually, 1, 60, 120, 0},
    // yearly
    {"Evergreen Insurance", qdfTTDecrease, "Main Checking", nullptr, "Insurance", "Home and Contents", qdfFTAnnually, 1, 600, 1100, 0},
    {"Motor Vehicle Office", qdfTTDecrease, "Main Checking", nullptr, "Taxes", "Other Taxes", qdfFTAnnually, 1, 150, 300, 0},
    {"Lakeside Travel", qdfTTDecrease, "Visa Card", nullptr, "Holidays", "Travel", qdfFTAnnually, 1, 1200, 2500, 0},
    {"Revenue Service", qdfTTIncrease, "Main Checking", nullptr, "Other Income", "Tax Refunds", qdfFTAnnually, 1, 300, 1200, 0},
    // every two years
    {"Passport Office", qdfTTDecrease, "Main Checking", nullptr, "Miscellaneous", "Legal", qdfFTBiannually, 1, 100, 160, 0},
    {"Evergreen Insurance", qdfTTDecrease, "Main Checking", nullptr, "Insurance", "Life", qdfFTBiannually, 1, 400, 700, 0},
    // every four weeks
    {"Fresh Pharmacy", qdfTTDecrease, "Joint Checking", nullptr, "Healthcare", "Prescriptions", qdfFTEveryFourWeeks, 1, 15, 40, 0},
    {nullptr, qdfTTTransfer, "Main Checking", "Health Savings", nullptr, nullptr, qdfFTEveryFourWeeks, 1, 50, 100, 0},
    {"Daily Herald", qdfTTDecrease, "Master Card", nullptr, "Leisure", "Newpaper", qdfFTEveryFourWeeks, 1, 12, 18, 0},
    // every four months
    {"Clean Air Heating", qdfTTDecrease, "Main Checking", nullptr, "Household", "Maintenance", qdfFTEveryFourMonths, 1, 90, 150, 0},
    {"Book Club", qdfTTDecrease, "Visa Card", nullptr, "Leisure", "Books & Magazines", qdfFTEveryFourMonths, 1, 25, 45, 0},
};
